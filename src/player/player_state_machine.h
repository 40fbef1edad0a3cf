#pragma once
// PlayerStateMachine: holds the player's current state; a change runs the old state's exit, then the new one's entry.
class PlayerState;

class PlayerStateMachine {
 public:
  PlayerState* currentState = nullptr;

  void Initialize(PlayerState* startingState);
  /// Also when newState is already current: its exit and its entry both run.
  void ChangeState(PlayerState* newState);
};
