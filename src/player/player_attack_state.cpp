/*
 * Binds one weapon and one input index to the ability cycle: the constructor subscribes, Enter
 * starts the weapon, and each update forwards the button.
 */
#include "player/player_attack_state.h"

#include "weapons/weapon.h"

PlayerAttackState::PlayerAttackState(Player* player, PlayerStateMachine* stateMachine,
                                     std::shared_ptr<const PlayerData> playerData, std::string animBoolName,
                                     Weapon* weapon, int inputIndex)
    : PlayerAbilitystate(player, stateMachine, std::move(playerData), std::move(animBoolName)),
      weapon(weapon),
      inputIndex(inputIndex) {
  ListenToWeapon(weapon);
}

PlayerAttackState::~PlayerAttackState() { StopListening(); }

void PlayerAttackState::Enter() {
  PlayerAbilitystate::Enter();
  // Follows the base Enter, so an exit raised while the weapon starts is not wiped by the flag's
  // reset.
  if (weapon) weapon->Enter();
}

void PlayerAttackState::LogicUpdata() {
  PlayerAbilitystate::LogicUpdata();
  ForwardInput(weapon.get(), inputIndex);
}
