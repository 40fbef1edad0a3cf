#pragma once
// A player from the game's template in an empty yard: a death record tagged "data", a joystick to push, and
// short-hands for the states and attributes the tests look at.
#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "engine/object/api.h"
#include "engine/ui/joystick.h"
#include "player/player.h"
#include "player/player_attack_state.h"
#include "player/player_back_jump_state.h"
#include "player/player_death_state.h"
#include "player/player_idle_state.h"
#include "player/player_move_state.h"
#include "player/player_skill_state.h"
#include "shell/death_att.h"
#include "support/engine_fixture.h"
#include "weapons/weapon.h"

namespace player_testing {

class PlayerTest : public testing_support::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* data = engine::CreateGameObject("data");
    data->SetTag("data");
    death = data->AddComponent<DeathAtt>();
    engine::GameObject* stick = engine::CreateGameObject("Joystick");
    joystick = stick->AddComponent<engine::FixedJoystick>();
    playerObject = engine::Instantiate("Player");
    player = playerObject->GetComponent<Player>();
    input = playerObject->GetComponent<PlayerInputHandler>();
    input->joystick = joystick;
    input->listenToActions = false;
    eng().RunFrame();  // before the first frame: weapons built, state machine in idle
  }

  PlayerState* Current() const { return player->stateMachine->currentState; }
  BaseStats& Stats() const { return *player->damageReceiver->baseStats; }
  CoreStats& Base(int index) const { return Stats().Attribute(0, index); }
  Movement& Move() const { return *player->Core->GetCoreComponent<Movement>(); }
  void Stick(glm::vec2 v) { joystick->SetInputFromOffset(v); }

  DeathAtt* death = nullptr;
  engine::FixedJoystick* joystick = nullptr;
  engine::GameObject* playerObject = nullptr;
  Player* player = nullptr;
  PlayerInputHandler* input = nullptr;
};

}  // namespace player_testing
