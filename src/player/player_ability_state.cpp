/*
 * Runs an ability until its weapon reports the end. The weapon's OnExit sets isAbilityDone through
 * ExitHandler, and the next LogicUpdata reads the flag and leaves for idle or move.
 */
#include "player/player_ability_state.h"

#include "core/core.h"
#include "core/movement.h"
#include "player/player.h"
#include "player/player_idle_state.h"
#include "player/player_move_state.h"
#include "weapons/weapon.h"

Movement* PlayerAbilitystate::GetMovement() {
  // Looked up on first use and cached; an empty result is looked up again on the next call.
  if (!movement && core) movement = core->GetCoreComponent< ::Movement>();
  return movement.get();
}

void PlayerAbilitystate::Enter() {
  PlayerState::Enter();
  // Without this reset, the flag left by the previous attack would end the new one on its first
  // update.
  isAbilityDone = false;
}

void PlayerAbilitystate::LogicUpdata() {
  PlayerState::LogicUpdata();
  if (!isAbilityDone) return;
  if (input == glm::vec2(0.0f))
    StateMachine->ChangeState(player->idleState.get());
  else
    StateMachine->ChangeState(player->moveState.get());
}

void PlayerAbilitystate::Exit() { PlayerState::Exit(); }

void PlayerAbilitystate::ListenToWeapon(Weapon* weapon) {
  if (!weapon) return;
  exit_ = weapon->OnExit.Subscribe([this] { ExitHandler(); });
}

void PlayerAbilitystate::StopListening() { exit_.Remove(); }

void PlayerAbilitystate::ExitHandler() {
  AnimationFinishTrigger();
  isAbilityDone = true;
}

void PlayerAbilitystate::ForwardInput(Weapon* weapon, int inputIndex) {
  PlayerInputHandler* in = player->inputHandler.get();
  if (!in || !weapon) return;
  const bool held = in->AttackInputs[static_cast<std::size_t>(inputIndex)];
  // Passes on changes alone: a button held for ten frames sends one true, then one false on
  // release.
  if (held != weapon->CurrentInput()) weapon->SetCurrentInput(held);
}
