/*
 * Throws the enemy backwards once, on entry, then only watches the clock until dodgeTime has
 * passed.
 */
#include "enemies/states/dodge_state.h"

#include "core/movement.h"
#include "engine/object/time.h"

DodgeState::DodgeState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                       std::shared_ptr<const D_DodgeState> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void DodgeState::Enter() {
  State::Enter();
  isDodgeOver = false;
  // The negated facing sends an enemy that faces 1 towards -1. LogicUpdate never sets the velocity
  // again.
  if (::Movement* move = Movement())
    move->SetVelocity(stateData->dodgeSpeed, stateData->dodgeAngle.value(), -move->FaceingDirection);
}

void DodgeState::LogicUpdate() {
  State::LogicUpdate();
  isDodgeOver = engine::Time::time() >= startTime + stateData->dodgeTime;
}
