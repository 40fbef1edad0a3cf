// The hub's characters as data: bad records are left out with one error each, and the game's file furnishes
// every kind of service.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "content/hub_characters.h"
#include "economy/economy_fixture.h"
#include "economy/npc_kind.h"

namespace {
using economy_test::EconomyTest;
using namespace npc_kind;

// Checks the hub's characters in two steps: how a layout is parsed from JSON, and what the game's
// own layout puts into the scene. The first test feeds the parser faulty records and reads the
// survivors and the logged errors. The second takes the layout from HubCharacters, furnishes the
// hub with it, runs a frame and counts the objects tagged "box".
class Hub : public EconomyTest {};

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
  // Of two records with the same name the first stays, so this "shop" is the potion seller and the
  // later buyer is dropped.
  ASSERT_EQ(layout.characters.size(), 1u);
  EXPECT_EQ(layout.characters[0].name, "shop");
  ASSERT_EQ(layout.placed.size(), 1u);
  EXPECT_EQ(layout.placed[0].second, glm::vec2(1.0f, 2.0f));
  EXPECT_TRUE(layout.spotCharacters.empty());
  const auto errors = log.Texts(engine::LogLevel::Error);
  // Four characters, one placed name and one spot name are refused: 4 + 1 + 1 = 6.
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
  // The set drops repeats, so several characters may share a service without raising the count.
  for (const HubCharacter& c : layout.characters) kinds.insert(c.NpcFunctionNum);
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kCount)) << "chests, shop, trainers, smith, brazier, buyer, guide";
  SetFloor(1.0f);
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(2.0f);  // a newcomer: every trainer has something to teach
  FurnishHubCharacters(layout);
  eng().RunFrame();
  std::size_t boxes = engine::FindGameObjectsWithTag("box").size();
  // Spots and spot characters are paired until either runs out: 3 spots and 5 characters would add
  // 3 boxes.
  EXPECT_EQ(boxes, layout.placed.size() + std::min(layout.spots.size(), layout.spotCharacters.size()));
}

}  // namespace
