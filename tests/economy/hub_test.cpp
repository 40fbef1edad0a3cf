// The hub: the spawner's choice of characters, the layout data and its errors, the help-text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/hub_characters.h"
#include "economy/guid_text.h"
#include "economy/instantiate_npc.h"
#include "economy/npc_kind.h"
#include "economy_fixture.h"
#include "engine/files.h"

namespace {
using economy_test::EconomyTest;
using namespace npc_kind;

class Hub : public EconomyTest {};

TEST_F(Hub, SpawnerPlacesOnlyCharactersWithSomethingLeft) {
  for (const char* name : {"t_hp", "t_cd", "t_stun", "t_slots", "t_shop"})
    engine::Templates::Register(name, [](engine::GameObject&) {});
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(1.0f);
  player.Item(attr::kWeaponSlots).ChangeCurrent(3.0f);
  auto* spawner = engine::CreateGameObject("spawner")->AddComponent<InstantiateNpc>();
  spawner->npcPer = {{"t_hp", kBaseTrainer, attr::kHP, 100},            // 100 <= 100: eligible
                     {"t_cd", kBaseTrainer, attr::kSkillCD, 1},         // 1 is not above 1: done
                     {"t_stun", kBuffTrainer, attr::kStunStrength, 1},  // 2 > 1: done
                     {"t_slots", kUnlocker, attr::kWeaponSlots, 3},     // 3 <= 3: eligible
                     {"t_shop", kShop, attr::kSmallHPPotion, 30}};      // never placed here
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* spot = engine::CreateGameObject("spot");
    spot->transform().SetPosition({static_cast<float>(i) * 2.0f, 5.0f, 0.0f});
    spawner->npcTrans.emplace_back(spot);
  }
  eng().RunFrame();
  EXPECT_TRUE(spawner->npcTo.empty()) << "every eligible character is placed";
  ASSERT_EQ(spawner->transform().childCount(), 2u) << "the third spot stays empty";
  std::set<std::string> placed;
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::GameObject& child = spawner->transform().GetChild(i)->gameObject();
    placed.insert(child.name());
    EXPECT_EQ(child.transform().position().y, 5.0f);
    EXPECT_EQ(child.transform().position().x, static_cast<float>(i) * 2.0f) << "spots are filled in order";
  }
  EXPECT_EQ(placed, (std::set<std::string>{"t_hp", "t_slots"}));
}

TEST_F(Hub, LayoutLeavesOutBadRecordsWithOneErrorEach) {
  engine::LogCapture log;
  const auto data = nlohmann::json::parse(R"({
    "characters": [
      {"name": "shop", "look": "potion_seller", "NpcFunctionNum": 2, "NpcAttNum": 2},
      {"name": "ghost", "look": "nobody", "NpcFunctionNum": 3},
      {"name": "odd", "look": "buyer", "NpcFunctionNum": 12},
      {"look": "buyer", "NpcFunctionNum": 7},
      {"name": "shop", "look": "buyer", "NpcFunctionNum": 7}
    ],
    "placed": [{"name": "shop", "at": [1, 2]}, {"name": "ghost", "at": [0, 0]}],
    "spots": [[0, 0]],
    "spotCharacters": ["odd"]
  })");
  const HubLayout layout = ParseHubLayout(data, "hub.json");
  ASSERT_EQ(layout.characters.size(), 1u);
  EXPECT_EQ(layout.characters[0].name, "shop");
  ASSERT_EQ(layout.placed.size(), 1u);
  EXPECT_EQ(layout.placed[0].second, glm::vec2(1.0f, 2.0f));
  EXPECT_TRUE(layout.spotCharacters.empty());
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_EQ(errors[0], "hub.json: character 1 (\"ghost\") is left out: there is no art called \"nobody\"");
  EXPECT_EQ(errors[1], "hub.json: character 2 (\"odd\") is left out: NpcFunctionNum 12 is no service (0 to 8)");
  EXPECT_NE(errors[2].find("character 3 (\"\") is left out"), std::string::npos);
  EXPECT_EQ(errors[3], "hub.json: character 4 (\"shop\") is left out: the name is used twice");
  EXPECT_EQ(errors[4], "hub.json: \"placed\" names \"ghost\", which is no usable character; that place stays empty");
}

TEST_F(Hub, TheGameLayoutFurnishesEveryKind) {
  const HubLayout& layout = HubCharacters();
  std::set<int> kinds;
  for (const HubCharacter& c : layout.characters) kinds.insert(c.NpcFunctionNum);
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kCount)) << "chests, shop, trainers, smith, brazier, buyer, guide";
  SetFloor(1.0f);
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(2.0f);  // a newcomer: every trainer has something to teach
  FurnishHubCharacters(layout);
  eng().RunFrame();
  std::size_t boxes = engine::FindGameObjectsWithTag("box").size();
  EXPECT_EQ(boxes, layout.placed.size() + std::min(layout.spots.size(), layout.spotCharacters.size()));
}

class HelpTexts : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    engine::files::SetAssetFolder(dataFolder());
  }
  void TearDown() override {
    engine::files::SetAssetFolder("");
    EconomyTest::TearDown();
  }
};

TEST_F(HelpTexts, ExportThenImportRoundTrips) {
  auto* help = engine::CreateGameObject("help")->AddComponent<GuidText>();
  ASSERT_EQ(help->guidText.size(), 9u);
  ASSERT_TRUE(help->Export());
  const std::string path = dataFolder() + "/Data/GuidData.json";
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("{\n    \"guidText\": [\n        \"点击<sprite=\\\"Help\\\" index=0>，打开帮助界面", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 8), "    ]\n}\n");

  std::ofstream(path) << R"({"guidText": ["一", "二", "三"]})";
  engine::LogCapture log;
  EXPECT_TRUE(help->Import());
  EXPECT_EQ(help->guidText, (std::vector<std::string>{"一", "二", "三"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "二"));
}

TEST_F(HelpTexts, ImportWithoutFileOrFromABrokenOneKeepsTheList) {
  auto* help = engine::CreateGameObject("help")->AddComponent<GuidText>();
  const auto before = help->guidText;
  EXPECT_FALSE(help->Import());
  std::filesystem::create_directories(dataFolder() + "/Data");
  std::ofstream(dataFolder() + "/Data/GuidData.json") << "{\"guidText\": [1, 2";
  engine::LogCapture log;
  EXPECT_FALSE(help->Import());
  EXPECT_EQ(help->guidText, before);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
