// A visit played through the real scenes: gold earned from the enemies of a floor goes home through the exit, is
// spent at the hub's potion shop and a trainer, and the purchases are in the save the next trip down writes.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/base_stats.h"
#include "dungeon/dungeon_data.h"
#include "economy/item_manager.h"
#include "economy/money.h"
#include "economy/money_manager.h"
#include "enemies/elite.h"
#include "enemies/entity.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/text.h"
#include "shell/change_scene.h"
#include "support/engine_fixture.h"
#include "hub_presence.h"

namespace {

using json = nlohmann::json;

class HubVisitTest : public testing_support::EngineTest {
 protected:
  static BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  static float Item(int index) { return Stats().Attribute(attr::kItem, index).CurrentValue(); }
  static engine::Rigidbody2D& Body() { return *engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>(); }
  void MoveTo(glm::vec2 at) {
    Body().SetPosition(at);
    eng().RunFrames(2);
  }
  void StepOnTheChange() { MoveTo(glm::vec2(engine::FindWithTag("changeScene")->transform().position())); }
  /// Stands the player beside a character and presses E, as the bubble asks.
  void Interact(glm::vec2 character) {
    MoveTo(character + glm::vec2(0.0f, -0.7f));
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_e, true));
    eng().RunFrame();
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_e, false));
    eng().RunFrames(2);
  }
  static engine::GameObject* Character(std::string_view name) {
    for (engine::GameObject* box : engine::FindGameObjectsWithTag("box"))
      if (box->name() == name) return box;
    return nullptr;
  }
  json ReadSave() const {
    std::ifstream in(std::filesystem::path(dataFolder()) / "playerData.json");
    return json::parse(in, nullptr, false);
  }
};

TEST_F(HubVisitTest, GoldFromAFloorIsSpentInTheHubAndTheNextTripSavesThePurchases) {
  engine::LogCapture log;
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(2);
  // A player who has been down six floors before; the fade down writes it, the floor reads it back.
  Stats().Attribute(attr::kItem, attr::kFloor).ChangeCurrent(6.0f);
  StepOnTheChange();
  ASSERT_TRUE(RunUntilScene("Loop"));
  eng().RunFrames(120);  // built, furnished and populated
  ASSERT_EQ(Item(attr::kFloor), 6.0f);
  ASSERT_EQ(Item(attr::kGold), 0.0f);

  // Enemies die and each leaves a small and a middling pile (6 to 11 and 12 to 17 gold on floor 6, since the
  // enemies carry floor 50 in their own records); the player walks over them.
  auto* data = engine::FindObjectOfType<DungeonData>();
  ASSERT_TRUE(data);
  constexpr float kNeeded = 12.0f + 30.0f;  // a small potion on floor 7 and the attack trainer's first lesson
  int killed = 0;
  for (const auto& room : *data->Rooms)
    for (const auto& e : room->EnemiesInTheRoom) {
      if (Item(attr::kGold) >= kNeeded) break;
      Entity* enemy = e ? Entity::OwnerOf(*e) : nullptr;
      if (!enemy || !enemy->gameObject().activeSelf()) continue;
      if (const Elite* elite = e->GetComponent<Elite>(); elite && elite->isElite) continue;  // more gold: not here
      const glm::vec2 at = enemy->Position();
      enemy->stats->Attribute(attr::kBase, attr::kHP).Decrease(1.0e6f);  // a blow no enemy survives
      ++killed;
      eng().RunFrames(2);
      for (engine::GameObject* go : eng().scene().AllObjects())
        if (Money* pile = go->GetComponent<Money>(); pile && !pile->isDes && go->activeInHierarchy() &&
                                                     glm::length(glm::vec2(go->transform().position()) - at) < 1.0f)
          MoveTo(glm::vec2(go->transform().position()));
    }
  const float earned = Item(attr::kGold);
  ASSERT_GE(earned, kNeeded) << "from " << killed << " enemies";
  EXPECT_GE(earned, 18.0f * static_cast<float>(killed));
  EXPECT_LT(earned, 29.0f * static_cast<float>(killed));

  StepOnTheChange();
  ASSERT_TRUE(RunUntilScene("Home"));
  ASSERT_EQ(Item(attr::kFloor), 7.0f);
  ASSERT_EQ(Item(attr::kGold), earned) << "the gold came home";

  // The potion shop asks ceil(7 x (1.5 + 0.14) x 1) = 12 for a small HP potion (one more than the floor may have
  // dropped).
  const float potions = Item(attr::kSmallHPPotion) + 1.0f;
  engine::GameObject* shop = Character("npc_potion_shop");
  ASSERT_TRUE(shop);
  Interact(glm::vec2(shop->transform().position()));
  EXPECT_EQ(Item(attr::kSmallHPPotion), potions);
  EXPECT_EQ(Item(attr::kGold), earned - 12.0f);
  // The attack trainer at one of the spots: 0.2 x (150 x 1 x 1) = 30 gold, attack 15 + 2.
  engine::GameObject* trainer = hub_testing::EnsureHubCharacter("attack_trainer");
  ASSERT_TRUE(trainer);
  Interact(glm::vec2(trainer->transform().position()));
  EXPECT_EQ(Stats().Attribute(attr::kBase, attr::kAttack).MaxValue, 17.0f);
  EXPECT_EQ(Item(attr::kGold), earned - 42.0f);

  // The HUD's gold label and item page show the same.
  eng().RunFrame();
  auto* gold = engine::FindObjectOfType<MoneyManager>();
  auto* bag = engine::FindObjectOfType<ItemManager>();
  ASSERT_TRUE(gold && gold->moneyNumShow && bag && bag->_littelHpNumShow);
  EXPECT_EQ(gold->moneyNumShow->text(), std::to_string(static_cast<int>(earned) - 42));
  EXPECT_EQ(bag->_littelHpNumShow->text(), std::to_string(static_cast<int>(potions)));

  StepOnTheChange();
  ASSERT_TRUE(RunUntilScene("Loop"));
  const json saved = ReadSave();
  ASSERT_TRUE(saved.is_object());
  const json& items = saved["<ItemAttribute>k__BackingField"];
  EXPECT_EQ(items[attr::kSmallHPPotion]["currentValue"].get<float>(), potions);
  EXPECT_EQ(items[attr::kGold]["currentValue"].get<float>(), earned - 42.0f);
  EXPECT_EQ(items[attr::kFloor]["currentValue"].get<float>(), 7.0f);
  const json& attack = saved["<BaseAttribute>k__BackingField"][attr::kAttack];
  EXPECT_EQ(attack["AddValue"], 2);
  EXPECT_EQ(attack["<MaxValue>k__BackingField"].get<float>(), 17.0f);
  // And the floor reads them back.
  EXPECT_EQ(Item(attr::kSmallHPPotion), potions);
  EXPECT_EQ(Stats().Attribute(attr::kBase, attr::kAttack).MaxValue, 17.0f);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

}  // namespace
