/*
 * Stops the player on entry and hands over to the move state on the first frame whose stick input
 * is not zero.
 */
#include "player/player_idle_state.h"

#include "core/movement.h"
#include "player/player.h"
#include "player/player_move_state.h"

void PlayerIdleState::Enter() {
  PlayerGroundState::Enter();
  input = glm::vec2(0.0f);
  if (Movement* m = GetMovement()) m->SetVelocity(glm::vec2(0.0f));
}

void PlayerIdleState::LogicUpdata() {
  PlayerGroundState::LogicUpdata();
  if (HasLeft()) return;
  if (input != glm::vec2(0.0f)) StateMachine->ChangeState(player->moveState.get());
}
