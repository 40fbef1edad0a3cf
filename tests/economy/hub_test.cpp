// The hub: the spawner's choice of characters and the help-text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/guid_text.h"
#include "economy/instantiate_npc.h"
#include "economy/npc_kind.h"
#include "economy_fixture.h"
#include "engine/data/files.h"
#include "engine/data/texts.h"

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

class HelpTexts : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The help texts come from the language tables, which live in the asset folder too.
    std::filesystem::create_directories(dataFolder() + "/text");
    for (const char* table : {"text/zh.json", "text/en.json"})
      std::filesystem::copy_file(engine::files::AssetPath(table), dataFolder() + "/" + table);
    engine::files::SetAssetFolder(dataFolder());
    engine::Texts::Get().Reload();
  }
  void TearDown() override {
    engine::files::SetAssetFolder("");
    engine::Texts::Get().Reload();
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
  EXPECT_EQ(text.rfind("{\n    \"guidText\": [\n        \"点击<sprite=\\\"Help\\\" index=0>，打开帮助界面", 0), 0u)
      << text;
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
