#pragma once
// A player standing in an empty scene, armed by the test with a weapon data asset made on the spot.
#include <memory>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "engine/object/api.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/joystick.h"
#include "player/player.h"
#include "player/player_input_handler.h"
#include "shell/death_att.h"
#include "support/engine_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_generator.h"

namespace weapons_test {

class WielderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* data = engine::CreateGameObject("data");
    data->SetTag("data");
    data->AddComponent<DeathAtt>();
    joystick_ = engine::CreateGameObject("Joystick")->AddComponent<engine::FixedJoystick>();
    wielder_ = engine::Instantiate("Player");
    player_ = wielder_->GetComponent<Player>();
    input_ = wielder_->GetComponent<PlayerInputHandler>();
    input_->joystick = joystick_;
    input_->listenToActions = false;
    eng().RunFrame();
    weapon_ = player_->primaryWeapon.get();
    stats_ = player_->damageReceiver->baseStats.get();
  }

  /// An asset of `attacks` attacks with the primary weapon's controller and sound and no records yet.
  std::shared_ptr<WeaponDataSO> Asset(int attacks) const {
    auto data = std::make_shared<WeaponDataSO>();
    data->AnimationController = weapon_->Data->AnimationController;
    data->NumberOfAttacks = attacks;
    data->audioClip.assign(static_cast<std::size_t>(attacks), weapon_->Data->audioClip[0]);
    return data;
  }

  /// Builds `asset` on `weapon` and lets its new components start.
  void Arm(Weapon* weapon, std::shared_ptr<WeaponDataSO> asset) {
    weapon->GetComponent<WeaponGenerator>()->GenerateWeapon(std::move(asset));
    eng().RunFrame();
  }

  Movement& Move() const { return *player_->Core->GetCoreComponent<Movement>(); }
  glm::vec2 BodyVelocity() const { return wielder_->GetComponent<engine::Rigidbody2D>()->velocity(); }

  engine::FixedJoystick* joystick_ = nullptr;
  PlayerInputHandler* input_ = nullptr;
  engine::GameObject* wielder_ = nullptr;
  Player* player_ = nullptr;
  Weapon* weapon_ = nullptr;
  BaseStats* stats_ = nullptr;
};

}  // namespace weapons_test
