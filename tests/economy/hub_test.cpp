// The hub: the spawner's choice of characters and the help-text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// Checks how the spawner picks and places the hub's characters, and how the help texts go to a
// file and come back. The spawner tests fill npcPer with candidates and npcTrans with spots, run
// one frame, and read the names and positions of the children it made. Who may come depends on the
// player's attributes and, in the rotation tests, on the floor too. The help-text tests run with
// the asset folder set to the test's own data folder.
class Hub : public EconomyTest {};

TEST_F(Hub, SpawnerPlacesOnlyCharactersWithSomethingLeft) {
  for (const char* name : {"t_hp", "t_cd", "t_stun", "t_slots", "t_shop"})
    engine::Templates::Register(name, [](engine::GameObject&) {});
  // The cooldown improves downwards, so its limit is a floor and reaching it ends the teaching.
  // For the entries that count upwards, standing exactly on the limit still leaves the character
  // eligible.
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(1.0f);
  player.Item(attr::kWeaponSlots).ChangeCurrent(3.0f);
  auto* spawner = engine::CreateGameObject("spawner")->AddComponent<InstantiateNpc>();
  spawner->npcPer = {{"t_hp", kBaseTrainer, attr::kHP, 100},            // 100 <= 100: eligible
                     {"t_cd", kBaseTrainer, attr::kSkillCD, 1},         // 1 is not above 1: done
                     {"t_stun", kBuffTrainer, attr::kStunStrength, 1},  // 2 > 1: done
                     {"t_slots", kUnlocker, attr::kWeaponSlots, 3},     // 3 <= 3: eligible
                     {"t_shop", kShop, attr::kSmallHPPotion, 30}};      // never placed here
  // One spot more than there are eligible characters, at x = 0, 2 and 4, so both the order of
  // filling and the spot left over can be checked.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* spot = engine::CreateGameObject("spot");
    spot->transform().SetPosition({static_cast<float>(i) * 2.0f, 5.0f, 0.0f});
    spawner->npcTrans.emplace_back(spot);
  }
  eng().RunFrame();
  EXPECT_TRUE(spawner->npcTo.empty()) << "every eligible character is placed";
  ASSERT_EQ(spawner->transform().childCount(), 2u) << "the third spot stays empty";
  // A set, because the test fixes which two characters come but not which of them takes the first
  // spot.
  std::set<std::string> placed;
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::GameObject& child = spawner->transform().GetChild(i)->gameObject();
    placed.insert(child.name());
    EXPECT_EQ(child.transform().position().y, 5.0f);
    EXPECT_EQ(child.transform().position().x, static_cast<float>(i) * 2.0f) << "spots are filled in order";
  }
  EXPECT_EQ(placed, (std::set<std::string>{"t_hp", "t_slots"}));
}

// A hub of spots and ten trainers t0..t9 (t9 done with its attribute), visited floor after floor.
class HubRotation : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The check keeps a name from being registered again when its template is already there.
    for (int i = 0; i < 10; ++i)
      if (!engine::Templates::Has("t" + std::to_string(i)))
        engine::Templates::Register("t" + std::to_string(i), [](engine::GameObject&) {});
    // Attack 10 lies below the limit of 100 that Visit() gives t0 to t8 and above the 5 it gives
    // t9, which alone is finished.
    player.Base(attr::kAttack).ChangeCurrentAndMax(10.0f);
  }
  /// One visit on `floor` with `spots` spots: the names placed, each with the spot it took. What it built is
  /// gone afterwards.
  std::map<std::string, std::size_t> Visit(float floor, int showEvery, float extraChance, int spots) {
    SetFloor(floor);
    auto* spawner = engine::CreateGameObject("spawner")->AddComponent<InstantiateNpc>();
    spawner->showEvery = showEvery;
    spawner->extraChance = extraChance;
    for (int i = 0; i < 10; ++i)  // t9 teaches up to 5, and the attribute is 10 already
      spawner->npcPer.push_back({"t" + std::to_string(i), kBaseTrainer, attr::kAttack, i == 9 ? 5 : 100});
    std::vector<engine::GameObject*> places;
    for (int i = 0; i < spots; ++i) {
      places.push_back(engine::CreateGameObject("spot"));
      places.back()->transform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
      spawner->npcTrans.emplace_back(places.back());
    }
    eng().RunFrame();
    std::map<std::string, std::size_t> placed;
    for (std::size_t c = 0; c < spawner->transform().childCount(); ++c) {
      const engine::GameObject& child = spawner->transform().GetChild(c)->gameObject();
      // The spots stand 2 apart, so half the x position is the spot's index: a child at x = 6 took
      // spot 3. Rounding absorbs any float error.
      placed[child.name()] = static_cast<std::size_t>(std::lround(child.transform().position().x / 2.0f));
    }
    engine::Destroy(&spawner->gameObject());
    for (engine::GameObject* p : places) engine::Destroy(p);
    // Another frame after the destroys, so that the next visit does not meet this one's spawner,
    // children or spots.
    eng().RunFrame();
    return placed;
  }
};

TEST_F(HubRotation, TheSpotsRotateAndEveryTrainerComesOnOneOfAnyTwoFloorsRunning) {
  std::set<std::map<std::string, std::size_t>> visits;
  std::set<std::set<std::string>> casts;
  std::map<std::string, int> shown;
  std::map<std::string, std::size_t> before;
  for (int floor = 0; floor < 24; ++floor) {
    SCOPED_TRACE(testing::Message() << "floor " << floor);
    // showEvery 2 makes a trainer due on every second floor, and extraChance 0.5 may bring it on
    // the floors between. Ten spots for nine possible comers mean that nobody is left out for lack
    // of room.
    const auto placed = Visit(static_cast<float>(floor), 2, 0.5f, 10);
    EXPECT_FALSE(placed.contains("t9")) << "a trainer with nothing left to teach stays away";
    std::set<std::size_t> taken;
    std::set<std::string> cast;
    for (const auto& [name, spot] : placed) {
      EXPECT_TRUE(taken.insert(spot).second) << "two characters on spot " << spot;
      cast.insert(name);
      ++shown[name];
    }
    for (int i = 0; i < 9; ++i) {
      const std::string name = "t" + std::to_string(i);
      // The due rule worked out by hand: on floor 3 these are t1, t3, t5 and t7, on floor 4 t0,
      // t2, t4, t6 and t8.
      if ((i + floor) % 2 == 0) {
        EXPECT_TRUE(placed.contains(name)) << name << " is due";
      }
      // Floor 0 has no visit before it to compare with.
      if (floor > 0) {
        EXPECT_TRUE(placed.contains(name) || before.contains(name)) << name << " stayed away twice";
      }
    }
    visits.insert(placed);
    casts.insert(cast);
    before = placed;
  }
  // A cast is the names alone, so repeats are allowed among the 24 floors. A visit also holds the
  // spots, and there no two floors may be alike.
  EXPECT_GE(casts.size(), 10u) << "who comes varies from floor to floor";
  EXPECT_EQ(visits.size(), 24u) << "and where they stand";
  // The bounds ask for at least one extra visit and at least one absence on the 12 floors where a
  // trainer is not due: 12 + 1 = 13 and 12 + 11 = 23.
  for (const auto& [name, count] : shown)  // due on 12 of the 24 floors, and on about half of the others
    EXPECT_TRUE(count >= 13 && count <= 23) << name << " came " << count << " times";
}

TEST_F(HubRotation, WithFewerSpotsThanComersTheDueOnesComeFirst) {
  for (int floor = 0; floor < 6; ++floor) {
    // With extraChance 1 all nine want to come and there is room for three. On floor 1 the due
    // ones are t2, t5 and t8, and they must push out the other six.
    const auto placed = Visit(static_cast<float>(floor), 3, 1.0f, 3);  // three due, everyone else comes too
    std::set<std::string> expected;
    for (int i = 0; i < 9; ++i)
      if ((i + floor) % 3 == 0) expected.insert("t" + std::to_string(i));
    std::set<std::string> got;
    for (const auto& [name, spot] : placed) got.insert(name);
    EXPECT_EQ(got, expected) << "floor " << floor;
  }
}

class HelpTexts : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The help texts come from the language tables, which live in the asset folder too.
    std::filesystem::create_directories(dataFolder() + "/text");
    // Copied before the folder is switched, while AssetPath() still leads to the real tables.
    for (const char* table : {"text/zh.json", "text/en.json"})
      std::filesystem::copy_file(engine::files::AssetPath(table), dataFolder() + "/" + table);
    // The switch comes before Reload(), so that the texts are read again from the copies.
    engine::files::SetAssetFolder(dataFolder());
    engine::Texts::Get().Reload();
  }
  void TearDown() override {
    // The same order as in SetUp(), folder first and then the reload, and both before the base
    // class tears down.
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
  // rfind() with position 0 can match at the very start only, so this is a prefix test. It fixes
  // the four-space indent and that the Chinese text is written as it is, not as escapes.
  EXPECT_EQ(text.rfind("{\n    \"guidText\": [\n        \"点击<sprite=\\\"Help\\\" index=0>，打开帮助界面", 0), 0u)
      << text;
  // The last eight characters hold the closing bracket, the closing brace and the newline that
  // ends the file.
  EXPECT_EQ(text.substr(text.size() - 8), "    ]\n}\n");

  // The temporary stream closes at the end of this statement, so the file is complete before
  // Import() reads it. Its three entries must replace the nine, not join them.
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
  // Started after the first Import(), so the single error counted below belongs to the broken file
  // and not to the absent one.
  engine::LogCapture log;
  EXPECT_FALSE(help->Import());
  EXPECT_EQ(help->guidText, before);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
