#pragma once
// TextController: a floating text that rises along its own up axis and is gone after one second.
#include "engine/object/component.h"

class TextController : public engine::Component {
 public:
  /// Rise speed, units per second.
  float speed = 1.0f;

 protected:
  void OnStart() override;
  void Update() override;
};
