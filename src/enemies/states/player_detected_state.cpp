/*
 * Holds the enemy in place, keeps it turned to its target in the physics step, and raises
 * performLongRangeAction once longRangeActionTime has passed since entry. The flag then stays up
 * until the next Enter.
 */
#include "enemies/states/player_detected_state.h"

#include "engine/object/time.h"

PlayerDetectedState::PlayerDetectedState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                                         std::shared_ptr<const D_PlayerDetected> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void PlayerDetectedState::Enter() {
  State::Enter();
  performLongRangeAction = false;
  Stop();
}

void PlayerDetectedState::LogicUpdate() {
  State::LogicUpdate();
  Stop();
  if (engine::Time::time() >= startTime + stateData->longRangeActionTime) performLongRangeAction = true;
}

void PlayerDetectedState::PhysicsUpdate() {
  State::PhysicsUpdate();
  FaceTarget();
}
