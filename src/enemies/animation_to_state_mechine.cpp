/*
 * Passes four animation events, registered by name, on to the attack state that attackState points
 * to. Events that come while it is null are dropped. The pointer is not owned and nothing here
 * clears it, so the state must live as long as events can arrive.
 */
#include "enemies/animation_to_state_mechine.h"

#include "enemies/states/attack_state.h"

void AnimationToStateMechine::TriggerAttack() {
  if (attackState) attackState->TriggerAttack();
}
void AnimationToStateMechine::FinishAttack() {
  if (attackState) attackState->FinishAttack();
}
void AnimationToStateMechine::OnWeaknessPoint() {
  if (attackState) attackState->OnWeakness();
}
void AnimationToStateMechine::OffWeaknessPoint() {
  if (attackState) attackState->OffWeakness();
}

const engine::OperationTable* AnimationToStateMechine::Operations() const {
  // Built on the first call and shared by all instances, on top of the base component's
  // operations.
  static const auto table = engine::OperationTable(Component::Operations())
                                .Add("TriggerAttack", &AnimationToStateMechine::TriggerAttack)
                                .Add("FinishAttack", &AnimationToStateMechine::FinishAttack)
                                .Add("OnWeaknessPoint", &AnimationToStateMechine::OnWeaknessPoint)
                                .Add("OffWeaknessPoint", &AnimationToStateMechine::OffWeaknessPoint);
  return &table;
}
