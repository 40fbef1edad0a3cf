/*
 * Stops the enemy on entry and, once stunTime has passed, raises isStunIimeOver and keeps stopping
 * it until the state is left.
 */
#include "enemies/states/stun_state.h"

#include "enemies/entity.h"
#include "engine/object/time.h"

StunState::StunState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                     std::shared_ptr<const D_StunState> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void StunState::Enter() {
  State::Enter();
  isStunIimeOver = false;
  Stop();
}

void StunState::LogicUpdate() {
  State::LogicUpdate();
  // Not stopped in between: a knockback taken while stunned plays out.
  if (engine::Time::time() >= startTime + stateData->stunTime) {
    isStunIimeOver = true;
    Stop();
  }
}

void StunState::Exit() {
  // Done in Exit, so the resistance is also refilled when something ends the stun early.
  entity->ResetStunResistance();
  State::Exit();
}
