#pragma once
// PlayerState: the base of the player's states. States are plain objects owned by the Player and keep their
// fields between visits; Enter resets the per-visit ones.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/object.h"
#include "player/player_data.h"

class BaseStats;
class Core;
class DeathAtt;
class Player;
class PlayerStateMachine;

class PlayerState {
 public:
  PlayerState(Player* player, PlayerStateMachine* stateMachine, std::shared_ptr<const PlayerData> playerData,
              std::string animBoolName);
  virtual ~PlayerState();

  virtual void Enter();
  virtual void LogicUpdata();
  virtual void PhysicUpdata();
  virtual void DoChecks() {}
  virtual void AnimationTrigger() {}
  virtual void AnimationFinishTrigger();
  virtual void Exit();

  /// The player's attributes, looked up on first use.
  BaseStats* Stats();

  engine::Ref< ::Core> core;
  Player* player;
  PlayerStateMachine* StateMachine;
  std::shared_ptr<const PlayerData> playerData;
  /// This frame's movement input, copied from the input handler.
  glm::vec2 input{0.0f};
  bool isAnimationFinish = false;
  /// Game time of the last entry.
  float startTime = 0.0f;
  /// True after Exit, false after Enter: a state whose update has changed to another state checks it to stop.
  bool isExitingState = false;
  std::string animBoolName;
  engine::Ref<BaseStats> stats;
  /// The death record on the object tagged "data", looked up on every entry (empty without one).
  engine::Ref<DeathAtt> deathAtt;

 protected:
  /// True when this state is no longer the current one (its update changed state to another).
  bool HasLeft() const { return isExitingState; }
};
