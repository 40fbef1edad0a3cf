/*
 * Holds the transitions shared by the ground states, tested in a fixed order: attack, skill, back
 * jump, death. At most one is taken per call, so an attack held together with a back jump wins.
 * Derived states call this step first and then check whether they have left. The component lookups
 * here serve them too.
 */
#include "player/player_ground_state.h"

#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "engine/base/log.h"
#include "player/player.h"
#include "player/player_attack_state.h"
#include "player/player_back_jump_state.h"
#include "player/player_death_state.h"
#include "player/player_skill_state.h"
#include "shell/death_att.h"
#include "core/base_stats.h"

Movement* PlayerGroundState::GetMovement() {
  // Looked up on first use and kept; while nothing is found, each call tries again and may return
  // null.
  if (!movement && core) movement = core->GetCoreComponent< ::Movement>();
  return movement.get();
}

DamageReceiver* PlayerGroundState::GetDamageReceiver() {
  if (!damageReceiver && core) damageReceiver = core->GetCoreComponent< ::DamageReceiver>();
  return damageReceiver.get();
}

float PlayerGroundState::MoveSpeed() {
  BaseStats* s = Stats();
  // Without stats the speed is 0, so callers need no check of their own.
  return s ? s->Attribute(attr::kBase, attr::kMoveSpeed).CurrentValue() : 0.0f;
}

void PlayerGroundState::Enter() { PlayerState::Enter(); }
void PlayerGroundState::Exit() { PlayerState::Exit(); }

void PlayerGroundState::LogicUpdata() {
  PlayerState::LogicUpdata();
  PlayerInputHandler* in = player->inputHandler.get();
  backJumpInput = in && in->backJumpInput;
  PlayerState* current = StateMachine->currentState;
  // Attack and skill cannot break into a back jump or wake the dead.
  const bool jumpingOrDead = current == player->jumpBackState.get() || current == player->deathState.get();
  if (in && in->AttackInputs[primary] && !jumpingOrDead) {
    StateMachine->ChangeState(player->primaryAttack.get());
    return;
  }
  if (in && in->AttackInputs[skill] && !jumpingOrDead) {
    StateMachine->ChangeState(player->skillState.get());
    return;
  }
  if (backJumpInput && current != player->deathState.get()) {
    // Cleared before the change, or the same request would start another jump next frame.
    in->UseBackJumpInput();
    StateMachine->ChangeState(player->jumpBackState.get());
    return;
  }
  // A scene without a death record cannot kill the player (a set-up error the Player reports at start).
  if (deathAtt && !deathAtt->isAlive) StateMachine->ChangeState(player->deathState.get());
}
