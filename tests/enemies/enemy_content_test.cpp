// The enemy content as shipped: every kind's template builds without complaint, its controller has a state
// for every animator bool its states set, and its attack clips raise the events the attacks need.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "enemies/animation_to_state_mechine.h"
#include "enemies/enemy_data.h"
#include "enemy_fixture.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "support/engine_fixture.h"

namespace {

class EnemyContentTest : public EnemyTest {};

std::set<std::string> EventsOf(const engine::AnimatorState& state) {
  std::set<std::string> ops;
  if (state.clip)
    for (const auto& e : state.clip->events) ops.insert(e.operation);
  return ops;
}

TEST_F(EnemyContentTest, EveryKindBuildsWithAClipPerStateAndTheAttackEvents) {
  MakePlayer({40, 0});
  const char* kinds[] = {"enemy_charger", "enemy_caster", "enemy_warlock",
                         "enemy_guard",   "enemy_healer", "enemy_drainer"};
  for (const char* kind : kinds) {
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate(kind, {0, 0, 0});
    ASSERT_NE(go, nullptr) << kind;
    eng().RunFrame();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << kind << ": " << log.Texts(engine::LogLevel::Error)[0];
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty())
        << kind << ": " << log.Texts(engine::LogLevel::Warning)[0];
    auto* entity = go->GetComponent<Entity>();
    ASSERT_NE(entity, nullptr);
    const engine::ControllerPtr& controller = entity->anim->controller();
    ASSERT_TRUE(controller) << kind;
    EXPECT_TRUE(controller->Validate().empty()) << kind;
    for (const auto& state : controller->states) {
      ASSERT_TRUE(state.clip) << kind << " " << state.name;
      EXPECT_TRUE(controller->FindParameter(state.name)) << kind << " " << state.name;
      const bool attack = state.name == "meleeAttack" || state.name == "rangedAttack" || state.name == "meleeWank" ||
                          state.name == "rangeWank";
      if (attack) {
        const std::set<std::string> ops = EventsOf(state);
        for (const char* op : {"TriggerAttack", "FinishAttack", "OnWeaknessPoint", "OffWeaknessPoint"})
          EXPECT_TRUE(ops.count(op)) << kind << " " << state.name << " lacks " << op;
        // A repeated attack keeps its bool on, so the clip must loop to raise its events again.
        EXPECT_TRUE(state.clip->loop) << kind << " " << state.name;
      }
    }
    engine::Destroy(go);
    eng().RunFrame();
  }
}

// A kind's damaged stats file is told once however many enemies of the kind a floor holds; each of them takes the
// default stats and fights on.
TEST_F(EnemyContentTest, ADamagedStatsFileIsToldOnceForAllEnemiesOfItsKind) {
  namespace fs = std::filesystem;
  const fs::path assets = testing_support::ScratchPath("vellmora_enemy_stats_assets");
  fs::remove_all(assets);
  fs::copy(engine::files::AssetFolder(), assets, fs::copy_options::recursive);
  std::ofstream(assets / "data/enemies/charger/BaseStats.json") << "{ \"<BaseAttribute>k__BackingField\": 5 }";
  engine::files::SetAssetFolder(assets.string());
  engine::Assets::Current().Clear();
  MakePlayer({40, 0});
  engine::LogCapture log;
  std::vector<engine::GameObject*> chargers;
  for (int i = 0; i < 3; ++i) chargers.push_back(engine::Instantiate("enemy_charger", {4.0f * i, 0, 0}));
  for (int frame = 0; frame < 5; ++frame) eng().RunFrame();
  const auto errors = log.Texts(engine::LogLevel::Error);
  engine::files::SetAssetFolder("");
  engine::Assets::Current().Clear();
  fs::remove_all(assets);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("charger/BaseStats.json"), std::string::npos) << errors[0];
  for (engine::GameObject* go : chargers) {
    ASSERT_NE(go, nullptr);
    const auto* stats = go->GetComponentInChildren<BaseStats>();
    ASSERT_NE(stats, nullptr);
    EXPECT_GT(stats->BaseAttribute.size(), 0u);
  }
}

}  // namespace
