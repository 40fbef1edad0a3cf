#pragma once
// PlayerAttackState: starts the primary weapon's attack and forwards the attack button to it until it finishes.
#include "player/combat_inputs.h"
#include "player/player_ability_state.h"

class PlayerAttackState : public PlayerAbilitystate {
 public:
  /// Subscribes to the weapon's OnExit for the state's lifetime (before any weapon component does).
  PlayerAttackState(Player* player, PlayerStateMachine* stateMachine, std::shared_ptr<const PlayerData> playerData,
                    std::string animBoolName, Weapon* weapon, int inputIndex);
  ~PlayerAttackState() override;

  void Enter() override;
  void LogicUpdata() override;
  using PlayerAbilitystate::ExitHandler;

  engine::Ref<Weapon> weapon;
  int inputIndex;
};
