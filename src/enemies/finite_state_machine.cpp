#include "enemies/finite_state_machine.h"

#include "enemies/state.h"

void FiniteStateMachine::Initialize(State* startingState) {
  currentState = startingState;
  if (currentState) currentState->Enter();
}

void FiniteStateMachine::ChangeState(State* newstate) {
  // An attribute can hit zero while the enemy is still being set up (a record with maximum 0), before any
  // state is current; then there is nothing to leave.
  if (currentState) currentState->Exit();
  currentState = newstate;
  if (currentState) currentState->Enter();
}
