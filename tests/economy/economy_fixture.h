#pragma once
// A scene with a player-like entity (its attributes on the "GameData" object, its hurt box on the player's
// layer) for the pickups, the inventory and the hub characters.
#include <string>

#include <glm/glm.hpp>

#include "core/base_stats.h"
#include "economy/npc.h"
#include "engine/object/api.h"
#include "engine/physics/layers.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace economy_test {

inline constexpr int kPlayerLayer = 10;

class EconomyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    core_test::RegisterCoreTestTemplates();
    player = core_test::SpawnTestEntity({0.0f, 0.0f});
    player.stats->gameObject().SetTag("GameData");
    player.damage->gameObject().SetLayer(kPlayerLayer);
  }

  CoreStats& Gold() { return player.Item(attr::kGold); }
  void SetFloor(float f) { player.Item(attr::kFloor).ChangeCurrent(f); }

  /// A character at `at` that serves the player's layer.
  Npc* MakeNpc(int kind, glm::vec2 at = {0.5f, 0.0f}, int attNum = 0) {
    engine::GameObject* go = engine::CreateGameObject("npc" + std::to_string(kind));
    go->SetTag("box");
    go->transform().SetPosition(glm::vec3(at, 0.0f));
    auto* npc = go->AddComponent<Npc>();
    npc->NpcFunctionNum = kind;
    npc->NpcAttNum = attNum;
    npc->WhatIsPlayer = engine::LayerBit(kPlayerLayer);
    return npc;
  }

  core_test::TestEntity player;
};

}  // namespace economy_test
