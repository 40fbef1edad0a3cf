/*
 * Runs a timed push: KnockBack launches the entity and locks Movement, and LogicUpdate releases
 * it.
 */
#include "core/knock_back_receiver.h"

#include "engine/object/time.h"

void KnockBackReceiver::OnCreate() {
  CoreComponent::OnCreate();
  movement = std::make_unique<CoreComp<Movement>>(core);
  collisionSences = std::make_unique<CoreComp<CollisionSenses>>(core);
}

void KnockBackReceiver::KnockBack(glm::vec2 angle, float strengh, int direction) {
  Movement* m = movement ? movement->Comp() : nullptr;
  if (m) {
    // Must precede the lock, since Movement ignores velocity writes while CanSetVelocity is false.
    m->SetVelocity(strengh, angle, direction);
    m->CanSetVelocity = false;
  }
  isKnockBackActive = true;
  knockBackStartTime = engine::Time::time();
}

void KnockBackReceiver::LogicUpdate() {
  if (!isKnockBackActive || engine::Time::time() < knockBackStartTime + maxKnockBackTime) return;
  isKnockBackActive = false;
  if (Movement* m = movement ? movement->Comp() : nullptr) {
    // Unlocking comes first, or the stop below would be ignored.
    m->CanSetVelocity = true;
    m->SetVelocity(glm::vec2(0.0f));
  }
}
