/*
 * Makes the player untouchable on entry, pushes it backwards and returns it to idle when the time
 * is up. Exit undoes the protection, so it holds for every way out of the jump.
 */
#include "player/player_back_jump_state.h"

#include "core/damage_receiver.h"
#include "core/movement.h"
#include "engine/physics/collider2d.h"
#include "engine/object/time.h"
#include "player/player.h"
#include "player/player_idle_state.h"

void PlayerBackJumpState::SetHurtCollider(bool on) {
  if (DamageReceiver* d = GetDamageReceiver())
    if (auto* collider = d->GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
}

void PlayerBackJumpState::Enter() {
  PlayerGroundState::Enter();
  player->OffDamage();
  if (Movement* m = GetMovement()) {
    const float speed = MoveSpeed();
    // Backwards is against the facing: at speed 3, facing 1 gives -3 and facing -1 gives 3.
    m->SetVelocityX(m->FaceingDirection == 1 ? -speed : speed);
  }
}

void PlayerBackJumpState::LogicUpdata() {
  PlayerGroundState::LogicUpdata();
  // Going on after the ground step has left would switch off the collider that Exit just restored.
  if (HasLeft()) return;
  // Started at 12.0 with a backJumpTime of 1, the jump ends on the first frame at 13.0 or later.
  const bool done = engine::Time::time() >= startTime + playerData->backJumpTime;
  if (done) StateMachine->ChangeState(player->idleState.get());
  SetHurtCollider(done);
}

void PlayerBackJumpState::Exit() {
  PlayerGroundState::Exit();
  player->OnDamage();
  // Whatever ends the jump (its time, or death), the player can be hit again afterwards.
  SetHurtCollider(true);
}
