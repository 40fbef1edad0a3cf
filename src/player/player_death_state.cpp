#include "player/player_death_state.h"

#include "core/movement.h"
#include "engine/object/transform.h"
#include "player/player.h"
#include "player/player_idle_state.h"
#include "shell/death_att.h"

void PlayerDeathState::Enter() {
  PlayerGroundState::Enter();
  input = glm::vec2(0.0f);
  if (Movement* m = GetMovement()) m->SetVelocity(glm::vec2(0.0f));
}

void PlayerDeathState::LogicUpdata() {
  PlayerGroundState::LogicUpdata();  // while dead this re-enters the state, which stops the player again
  if (HasLeft()) return;
  Movement* m = GetMovement();
  const int facing = m ? m->FaceingDirection : 1;
  // Lying on its side replaces the facing half-turn while dead.
  player->transform().SetLocalRotation(engine::Transform::EulerToQuat({0.0f, 0.0f, facing * 90.0f}));
  if (deathAtt && deathAtt->isAlive) StateMachine->ChangeState(player->idleState.get());
}

void PlayerDeathState::Exit() {
  PlayerGroundState::Exit();
  // Standing up again, the player faces where its movement says it faces.
  Movement* m = GetMovement();
  const bool facingLeft = m && m->FaceingDirection == -1;
  player->transform().SetLocalRotation(engine::Transform::EulerToQuat({0.0f, facingLeft ? 180.0f : 0.0f, 0.0f}));
}
