// A visit end to end, headless: gold earned in the field is spent at the market's characters and is in the save.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/base_stats.h"
#include "engine/api.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "shell/data_save_manager.h"
#include "support/engine_fixture.h"

namespace {

class Visit : public testing_support::EngineTest {
 protected:
  BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  engine::GameObject& Player() { return *engine::FindWithTag("Player"); }
  /// Walks the player's body next to a character and presses E once it has noticed the player.
  void PressNextTo(glm::vec2 at) {
    Player().transform().SetPosition(glm::vec3(at + glm::vec2(-0.6f, 0.0f), 0.0f));
    eng().RunFrames(2);
    auto script = std::make_shared<engine::InputScript>();
    script->At(0).Tap(SDLK_e, 2);
    engine::Input::service().Play(script);
    eng().RunFrames(4);
  }
};

TEST_F(Visit, GoldFromAPileIsSpentOnAPotionAndATrainingAndSaved) {
  ASSERT_TRUE(eng().LoadSceneNow("market"));
  eng().RunFrame();
  BaseStats& stats = Stats();
  stats.Attribute(attr::kItem, attr::kFloor).ChangeCurrent(20.0f);
  // A large pile lands at the player's feet, as one does when an enemy dies.
  engine::Instantiate("gold_large", Player().transform().position());
  eng().RunFrames(3);
  const float earned = stats.Attribute(attr::kItem, attr::kGold).CurrentValue();
  ASSERT_GE(earned, 60.0f);
  ASSERT_LT(earned, 80.0f);

  PressNextTo({3.0f, 2.5f});  // the potion shop: ceil(20 x (5 + 0.4)) = 108 is too much at floor 20
  EXPECT_EQ(stats.Attribute(attr::kItem, attr::kSmallHPPotion).CurrentValue(), 0.0f);
  stats.Attribute(attr::kItem, attr::kFloor).ChangeCurrent(3.0f);  // ceil(3 x 5.06) = 16
  PressNextTo({3.0f, 2.5f});
  EXPECT_EQ(stats.Attribute(attr::kItem, attr::kSmallHPPotion).CurrentValue(), 1.0f);
  EXPECT_EQ(stats.Attribute(attr::kItem, attr::kGold).CurrentValue(), earned - 16.0f);

  engine::GameObject* trainer = nullptr;
  for (engine::GameObject* box : engine::FindGameObjectsWithTag("box"))
    if (box->name() == "npc_attack_trainer") trainer = box;
  ASSERT_NE(trainer, nullptr) << "the spawner placed the attack trainer";
  PressNextTo(glm::vec2(trainer->transform().position()));  // A = 1: 0.2 x 30 = 6 gold, +2 attack
  EXPECT_EQ(stats.Attribute(attr::kBase, attr::kAttack).MaxValue, 14.0f);
  EXPECT_EQ(stats.Attribute(attr::kItem, attr::kGold).CurrentValue(), earned - 22.0f);

  engine::FindWithTag("data")->GetComponent<DataSaveManager>()->SavePlayerData();
  std::ifstream in(engine::files::DataPath("/playerData.json"));
  const auto saved = nlohmann::json::parse(in);
  const auto& items = saved["<ItemAttribute>k__BackingField"];
  EXPECT_EQ(items[attr::kSmallHPPotion]["currentValue"], 1.0);
  EXPECT_EQ(items[attr::kGold]["currentValue"].get<float>(), earned - 22.0f);
  EXPECT_EQ(saved["<BaseAttribute>k__BackingField"][attr::kAttack]["AddValue"], 2);
}

}  // namespace
