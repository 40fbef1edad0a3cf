/*
 * Runs a skill through its weapon: the state listens to the weapon from construction to
 * destruction, starts the skill on entry and forwards the button at inputIndex on each step. A
 * null skill is skipped on entry.
 */
#include "player/player_skill_state.h"

#include "weapons/weapon.h"

PlayerSkillState::PlayerSkillState(Player* player, PlayerStateMachine* stateMachine,
                                   std::shared_ptr<const PlayerData> playerData, std::string animBoolName,
                                   Weapon* skill, int inputIndex)
    : PlayerAbilitystate(player, stateMachine, std::move(playerData), std::move(animBoolName)),
      skill(skill),
      inputIndex(inputIndex) {
  ListenToWeapon(skill);
}

PlayerSkillState::~PlayerSkillState() { StopListening(); }

void PlayerSkillState::Enter() {
  PlayerAbilitystate::Enter();
  if (skill) skill->SkillEnter();
}

void PlayerSkillState::LogicUpdata() {
  PlayerAbilitystate::LogicUpdata();
  ForwardInput(skill.get(), inputIndex);
}
