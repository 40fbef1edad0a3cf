#pragma once
// Item: a potion or key lying in the world. Touching it adds one to its counter, never past the counter's
// maximum; the item is used up even when the counter is full.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Collider2D;
}

class Item : public engine::Component {
 public:
  /// The ItemAttribute entry a pickup adds 1 to.
  int ItemSign = 0;
  /// Who can pick it up.
  int LayerMask = 0;
  engine::Ref<engine::Collider2D> Collider2D_collider;
  engine::Transform* Transform_collider = nullptr;
  bool isDes = false;
  /// Remaining fly-away time, seconds.
  float startTime = 0.1f;

 protected:
  void OnStart() override;
  void Update() override;
};
