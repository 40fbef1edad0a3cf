#pragma once
// FiniteStateMachine: holds an enemy's current behaviour state and switches it at once.

class State;

class FiniteStateMachine {
 public:
  /// Makes `startingState` current and enters it.
  void Initialize(State* startingState);
  /// Leaves the current state and enters `newstate`, right now. Changing to the current state leaves and enters
  /// it again; several changes in one update each run in full.
  void ChangeState(State* newstate);

  State* currentState = nullptr;
};
