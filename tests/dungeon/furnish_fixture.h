#pragma once
// Small stand-ins for furnishing tests: a prop template, two enemy templates with attribute lists, the player's
// "GameData" object with a floor value, and rooms built by hand.
#include <memory>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "core/core.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/prop.h"
#include "dungeon/room_data_extractor.h"
#include "engine/object/api.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace furnish_testing {

/// Attribute values of the stand-in enemies: every BaseAttribute 10 with coefficient 2, move speed 5;
/// poise 6 with coefficient 1.
inline constexpr float kBase = 10.0f, kBaseCoef = 2.0f, kSpeed = 5.0f, kPoise = 6.0f, kPoiseCoef = 1.0f;

/// An entity's core under `root`: a "Core" child with the Core, its "Stats" child with the BaseStats.
inline BaseStats* AddStats(engine::GameObject& root, std::vector<CoreStats> base, std::vector<CoreStats> buff,
                           std::vector<CoreStats> item) {
  engine::GameObject* core = engine::CreateGameObject("Core", &root.transform());
  core->AddComponent<Core>();
  engine::GameObject* statsObj = engine::CreateGameObject("Stats", &core->transform());
  auto* stats = statsObj->AddComponent<BaseStats>();
  stats->BaseAttribute = std::move(base);
  stats->BuffAttribute = std::move(buff);
  stats->ItemAttribute = std::move(item);
  stats->InitBaseAttributes();
  return stats;
}

inline void RegisterStandIns() {
  if (engine::Templates::Has("TestProp")) return;
  engine::Templates::Register("TestProp", [](engine::GameObject& root) {
    engine::CreateGameObject("Picture", &root.transform())->AddComponent<engine::SpriteRenderer>();
  });
  for (const char* name : {"TestEnemyA", "TestEnemyB"})
    engine::Templates::Register(name, [](engine::GameObject& root) {
      std::vector<CoreStats> base;
      for (int i = 0; i < 13; ++i) base.emplace_back("a" + std::to_string(i), kBase, kBase, kBaseCoef);
      base[attr::kMoveSpeed] = CoreStats("speed", kSpeed, kSpeed, kBaseCoef);
      std::vector<CoreStats> buff{{"poise", kPoise, kPoise, kPoiseCoef}, {"steal", 0, 0}, {"x", 0, 0}, {"stun", 1, 1}};
      AddStats(root, std::move(base), std::move(buff), {});
    });
}

/// The player's attribute lists, tagged "GameData", on the given floor.
inline BaseStats* MakeGameData(float floor) {
  engine::GameObject* data = engine::CreateGameObject("GameData");
  data->SetTag("GameData");
  std::vector<CoreStats> items(9);
  items[attr::kFloor] = CoreStats("floor", 1000.0f, floor);
  return AddStats(*data, {CoreStats("hp", 100, 100)}, {}, std::move(items));
}

/// A w × h block of floor cells from `lo`, column by column.
inline std::shared_ptr<CellSet> Block(glm::ivec2 lo, int w, int h) {
  auto cells = std::make_shared<CellSet>();
  for (int x = lo.x; x < lo.x + w; ++x)
    for (int y = lo.y; y < lo.y + h; ++y) cells->Add({x, y});
  return cells;
}

/// A prop of the stand-in template with the given tweaks applied.
template <class Tweak>
std::shared_ptr<const Prop> MakeProp(std::string name, Tweak tweak) {
  auto p = std::make_shared<Prop>();
  p->name = std::move(name);
  p->GameObjectProp = "TestProp";
  tweak(*p);
  return p;
}

class FurnishTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterStandIns();
    data = engine::CreateGameObject("DungeonData")->AddComponent<DungeonData>();
    extractor = engine::CreateGameObject("RoomDataExtractor")->AddComponent<RoomDataExtractor>();
    extractor->dungeonData = data;
  }
  /// Appends a room and returns it.
  Room& AddRoom(glm::ivec2 centre, std::shared_ptr<CellSet> floor) {
    data->Rooms->push_back(std::make_shared<Room>(centre, std::move(floor)));
    return *data->Rooms->back();
  }

  DungeonData* data = nullptr;
  RoomDataExtractor* extractor = nullptr;
};

}  // namespace furnish_testing
