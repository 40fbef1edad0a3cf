#include "player/player_move_state.h"

#include "core/movement.h"
#include "player/player.h"
#include "player/player_idle_state.h"

void PlayerMoveState::Enter() { PlayerGroundState::Enter(); }

void PlayerMoveState::LogicUpdata() {
  PlayerGroundState::LogicUpdata();
  if (HasLeft()) return;
  Movement* m = GetMovement();
  // A stick leaning less than half-way sideways rounds to no direction, so the player keeps its facing.
  if (m) m->CheckIfShouldFilp(input.x);
  const float speed = MoveSpeed();
  input = glm::vec2(speed * input.x, speed * input.y);
  if (m) m->SetVelocity(input);
  if (input == glm::vec2(0.0f)) StateMachine->ChangeState(player->idleState.get());
}
