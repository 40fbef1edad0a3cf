/*
 * Implements the shared entry, exit and update steps of a player state. Enter runs the checks,
 * raises the state's animator bool and resets the flags; Exit lowers the bool and marks the state
 * as left. LogicUpdata refreshes the input, and PhysicUpdata repeats the checks.
 */
#include "player/player_state.h"

#include "core/base_stats.h"
#include "core/core.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "player/player.h"
#include "shell/death_att.h"

PlayerState::PlayerState(Player* player, PlayerStateMachine* stateMachine, std::shared_ptr<const PlayerData> playerData,
                         std::string animBoolName)
    : core(player->Core),
      player(player),
      StateMachine(stateMachine),
      playerData(std::move(playerData)),
      animBoolName(std::move(animBoolName)) {}

PlayerState::~PlayerState() = default;

// A lookup that finds nothing leaves the reference empty, so the next call tries again; the result
// can be null.
BaseStats* PlayerState::Stats() {
  if (!stats && core) stats = core->GetCoreComponent<BaseStats>();
  return stats.get();
}

void PlayerState::Enter() {
  DoChecks();
  if (player->anim) player->anim->SetBool(animBoolName, true);
  startTime = engine::Time::time();
  isAnimationFinish = false;
  isExitingState = false;
  deathAtt = FindRecord<DeathAtt>(tags::kData);
}

void PlayerState::Exit() {
  if (player->anim) player->anim->SetBool(animBoolName, false);
  isExitingState = true;
}

void PlayerState::LogicUpdata() {
  input = player->inputHandler ? player->inputHandler->RawmovementInput : glm::vec2(0);
}

void PlayerState::PhysicUpdata() { DoChecks(); }

void PlayerState::AnimationFinishTrigger() { isAnimationFinish = true; }
