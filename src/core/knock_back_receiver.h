#pragma once
// KnockBackReceiver: the entity's IKnockBackAble. A push sets the velocity and locks out every other velocity
// request for maxKnockBackTime; a second push during the lock only restarts the timer.
#include <memory>

#include "core/collision_senses.h"
#include "core/core_comp.h"
#include "core/core_component.h"
#include "core/interfaces.h"
#include "core/movement.h"

class KnockBackReceiver : public CoreComponent, public IKnockBackAble {
 public:
  /// Duration of the movement lock, seconds.
  float maxKnockBackTime = 0.2f;
  bool isKnockBackActive = false;
  /// Game time of the last push.
  float knockBackStartTime = 0.0f;

  void KnockBack(glm::vec2 angle, float strengh, int direction) override;
  /// Ends the lock once it has run its time: unlocks and stops the entity.
  void LogicUpdate() override;

  std::unique_ptr<CoreComp<Movement>> movement;
  std::unique_ptr<CoreComp<CollisionSenses>> collisionSences;

 protected:
  void OnCreate() override;
};
