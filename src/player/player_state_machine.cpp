/*
 * Switches states at once, inside the caller's step; Initialize must come first, since ChangeState
 * uses currentState unchecked.
 */
#include "player/player_state_machine.h"

#include "player/player_state.h"

void PlayerStateMachine::Initialize(PlayerState* startingState) {
  currentState = startingState;
  currentState->Enter();
}

void PlayerStateMachine::ChangeState(PlayerState* newState) {
  currentState->Exit();
  currentState = newState;
  newState->Enter();
}
