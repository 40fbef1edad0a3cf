/*
 * Holds an enemy still while it attacks and keeps the attack's shared bookkeeping. Enter starts
 * the cooldown and registers the attack with the animation bridge, FinishAttack marks the
 * animation as done, and the weakness calls toggle a flag in the stats.
 */
#include "enemies/states/attack_state.h"

#include "core/base_stats.h"
#include "enemies/animation_to_state_mechine.h"
#include "enemies/entity.h"
#include "engine/object/time.h"

AttackState::AttackState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                         engine::Transform* attackPosition_)
    : State(entity, stateMachine, std::move(animBoolName)), attackPosition(attackPosition_) {}

void AttackState::Enter() {
  State::Enter();
  // The cooldown runs from the start of the attack, whether or not it ever strikes.
  if (entity->stats)
    entity->attTime = engine::Time::time() + entity->stats->Attribute(attr::kBase, attr::kSkillCD).CurrentValue();
  // Replaces whichever attack was registered before, so this must be repeated on every entry.
  if (entity->atsm) entity->atsm->attackState = this;
  // Reset because the same state object is entered again for later attacks.
  isAnimationFinished = false;
  Stop();
}

void AttackState::LogicUpdate() {
  State::LogicUpdate();
  // Stops again each frame, since velocity may have been set since Enter.
  Stop();
}

void AttackState::TriggerAttack() {}

void AttackState::FinishAttack() { isAnimationFinished = true; }

void AttackState::OnWeakness() {
  if (entity->stats) entity->stats->isWeakness = true;
}

void AttackState::OffWeakness() {
  if (entity->stats) entity->stats->isWeakness = false;
}
