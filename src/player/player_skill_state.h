#pragma once
// PlayerSkillState: starts the skill weapon's skill and forwards the skill button to it until it finishes.
#include "player/combat_inputs.h"
#include "player/player_ability_state.h"

class PlayerSkillState : public PlayerAbilitystate {
 public:
  PlayerSkillState(Player* player, PlayerStateMachine* stateMachine, std::shared_ptr<const PlayerData> playerData,
                   std::string animBoolName, Weapon* skill, int inputIndex);
  ~PlayerSkillState() override;

  /// Starts the skill (SkillEnter) instead of an attack.
  void Enter() override;
  void LogicUpdata() override;
  using PlayerAbilitystate::ExitHandler;

  engine::Ref<Weapon> skill;
  int inputIndex;
};
