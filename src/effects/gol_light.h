#pragma once
// GolLight: a light that is out in the dungeon ("Loop") and on everywhere else. It goes by the scene that was
// active when it started.
#include <string>

#include "engine/object/component.h"

class GolLight : public engine::Component {
 public:
  /// Name of the scene active when the light started.
  std::string scene;

 protected:
  void OnStart() override;
  void Update() override;
};
