#pragma once
// CollisionSenses: the entity's check points and layer masks, and the two overlap questions it answers.
#include "core/core_component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {
class Transform;
}

class CollisionSenses : public CoreComponent {
 public:
  /// Check points, set in the scene. Reading an unset one logs "<type>not implented on<entity>" and gives null.
  engine::Transform* GroundCheck() const;
  void GroundCheck(engine::Transform* point);
  engine::Transform* WallCheck() const;
  void WallCheck(engine::Transform* point);
  engine::Transform* WallCheckY() const;
  void WallCheckY(engine::Transform* point);

  float GroundCheckRadius() const { return groundCheckRadius; }
  void GroundCheckRadius(float r) { groundCheckRadius = r; }
  float WallCheckDistance() const { return wallCheckDistance; }
  void WallCheckDistance(float d) { wallCheckDistance = d; }
  int WhatIsGround() const { return whatIsAir; }
  void WhatIsGround(int mask) { whatIsAir = mask; }
  int WhatIsWall() const { return whatIsWall; }
  void WhatIsWall(int mask) { whatIsWall = mask; }

  /// Any collider on WhatIsGround within groundCheckRadius of this component's own position.
  bool Grounded() const;
  /// Any collider on WhatIsWall within wallCheckDistance of this component's own position.
  bool Walled() const;

  // Scene data. Check points are held through their objects, so a destroyed one reads as unset.
  engine::Ref<engine::GameObject> groundCheck;
  engine::Ref<engine::GameObject> wallCheck;
  engine::Ref<engine::GameObject> wallCheckY;
  engine::Ref<engine::GameObject> playerCheck;
  float groundCheckRadius = 0.0f;
  float wallCheckDistance = 0.0f;
  /// Physics-layer masks (bit n = layer n).
  int whatIsAir = 0;
  int whatIsWall = 0;

 private:
  engine::Transform* Point(const engine::Ref<engine::GameObject>& point) const;
};
