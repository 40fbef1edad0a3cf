// The hub's characters as data: bad records are left out with one error each, and the game's file furnishes
// every kind of service.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/hub_characters.h"
#include "economy/economy_fixture.h"
#include "economy/npc_kind.h"

namespace {
using economy_test::EconomyTest;
using namespace npc_kind;

// Feeds small JSON layouts to ParseHubLayout and checks both what survives in the HubLayout and
// the errors a LogCapture collected meanwhile. The LogCapture is created before the parse, since
// the errors are read from it afterwards. A bad entry costs only itself, while a top-level list of
// the wrong type costs the whole layout. The last test takes the game's own layout instead,
// furnishes the hub from it and counts the objects that appear.
class Hub : public EconomyTest {};

// Only the first record is sound: the others have an unknown look, a number above 8, no name, and
// a name already taken. That makes four errors, and the fifth comes from "stranger" in the placed
// list.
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
    "placed": [{"name": "shop", "at": [1, 2]}, {"name": "ghost", "at": [0, 0]}, {"name": "stranger", "at": [0, 0]}],
    "spots": [[0, 0]],
    "spotCharacters": ["odd"]
  })");
  const HubLayout layout = ParseHubLayout(data, "hub.json");
  ASSERT_EQ(layout.characters.size(), 1u);
  EXPECT_EQ(layout.characters[0].name, "shop");
  ASSERT_EQ(layout.placed.size(), 1u);
  EXPECT_EQ(layout.placed[0].second, glm::vec2(1.0f, 2.0f));
  // The one listed name, "odd", belongs to a rejected record, so nothing is left to put on the
  // spot.
  EXPECT_TRUE(layout.spotCharacters.empty());
  const auto errors = log.Texts(engine::LogLevel::Error);
  // Characters left out are told once: their places stay empty without another word.
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[0], "hub.json: character 1 (\"ghost\") is left out: \"look\" names no art called \"nobody\"");
  EXPECT_EQ(errors[1],
            "hub.json: character 2 (\"odd\") is left out: \"NpcFunctionNum\" must be a whole number from 0 to 8");
  EXPECT_NE(errors[2].find("character 3 (\"\") is left out"), std::string::npos);
  EXPECT_EQ(errors[3], "hub.json: character 4 (\"shop\") is left out: the name is used twice");
  EXPECT_EQ(errors[4], "hub.json: \"placed\" names \"stranger\", which is no usable character; that place stays empty");
}

// Prices and counts that no conversion to a whole number can hold, or of the wrong kind, leave that character out
// with one error naming the field; the characters around it stay.
TEST_F(Hub, CharactersWithUnusableNumbersOrTypesAreLeftOutNamingTheField) {
  // One unusable field per case. The value is raw JSON text, so quotes inside it make a string of
  // the 1 where a bare 1 would be a number; the error is the part of the message that must appear.
  struct Case {
    const char* field;
    const char* value;
    const char* error;
  };
  const Case cases[] = {
      {"NpcConsume", "1e20", "\"NpcConsume\" must be a whole number from 0 to 1000000"},
      {"NpcConsume", "-5", "\"NpcConsume\" must be a whole number from 0 to 1000000"},
      {"MaxAttCanAdd", "2.5", "\"MaxAttCanAdd\" must be a whole number"},
      {"attAddValue", "\"1\"", "\"attAddValue\" must be a whole number"},
      {"NpcAttNum", "99", "\"NpcAttNum\" must be a whole number from 0 to 12"},
      {"isHomeNpc", "1", "\"isHomeNpc\" must be true or false"},
      {"dioContent", "[]", "\"dioContent\" must be a text in quotes"},
      {"name", "7", "\"name\" must be a text in quotes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string(" = ") + c.value);
    engine::LogCapture log;
    // The first raw string ends in an opening quote, which the field name and the next literal
    // complete, giving for example "NpcConsume": -5. In the "name" case the key then stands twice
    // in the record, and the parser keeps the later value, 7.
    const auto data = nlohmann::json::parse(std::string(R"({"characters": [
      {"name": "bad", "look": "potion_seller", "NpcFunctionNum": 2, ")") +
                                            c.field + "\": " + c.value + R"(},
      {"name": "shop", "look": "potion_seller", "NpcFunctionNum": 2, "NpcConsume": 3}]})");
    const HubLayout layout = ParseHubLayout(data, "hub.json");
    ASSERT_EQ(layout.characters.size(), 1u);
    EXPECT_EQ(layout.characters[0].NpcConsume, 3);
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hub.json: character 0"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

// A list of the layout that is no list leaves the whole hub empty with one error, not half built.
TEST_F(Hub, ALayoutListThatIsNoListIsRefusedWhole) {
  for (const char* field : {"characters", "placed", "spots", "spotCharacters"}) {
    SCOPED_TRACE(field);
    engine::LogCapture log;
    nlohmann::json data = nlohmann::json::parse(R"({"characters": [
      {"name": "shop", "look": "potion_seller", "NpcFunctionNum": 2}], "placed": [], "spots": []})");
    // Nested braces with a string first build the object {"name": "shop"}, which is valid JSON but
    // no list. "spotCharacters" is absent from the text above, so there the assignment adds it.
    data[field] = {{"name", "shop"}};
    const HubLayout layout = ParseHubLayout(data, "hub.json");
    EXPECT_TRUE(layout.characters.empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"hub.json: \"" + std::string(field) + "\" must be a list; the hub stays empty"});
  }
}

// A place that cannot be read stays empty with one error; the other places are kept.
TEST_F(Hub, APlaceOutOfReachOrOfTheWrongShapeStaysEmpty) {
  engine::LogCapture log;
  // Five entries are unusable: a coordinate of 1e300, which no float can hold, a place without a
  // name, a spot with a text in it, a spot of three numbers, and a number where a name belongs.
  const auto data = nlohmann::json::parse(R"({
    "characters": [{"name": "shop", "look": "potion_seller", "NpcFunctionNum": 2}],
    "placed": [{"name": "shop", "at": [1e300, 0]}, {"name": "shop", "at": [3, 4]}, {"at": [0, 0]}],
    "spots": [[0, 0], ["a", 1], [1, 2, 3], [5, 6]],
    "spotCharacters": [7, "shop"]
  })");
  const HubLayout layout = ParseHubLayout(data, "hub.json");
  ASSERT_EQ(layout.placed.size(), 1u);
  EXPECT_EQ(layout.placed[0].second, glm::vec2(3.0f, 4.0f));
  // The kept spots close ranks: entries 0 and 3 of the file become 0 and 1, while the errors below
  // count by position in the file.
  EXPECT_EQ(layout.spots, (std::vector<glm::vec2>{{0.0f, 0.0f}, {5.0f, 6.0f}}));
  EXPECT_EQ(layout.spotCharacters, std::vector<std::string>{"shop"});
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(
      errors[0],
      "hub.json: \"placed[0].at\" must be a place [x, y] with numbers from -1000 to 1000; that place stays empty");
  EXPECT_EQ(errors[1], "hub.json: \"placed[2].name\" must be a character's name in quotes; that place stays empty");
  EXPECT_NE(errors[2].find("\"spots[1]\""), std::string::npos);
  EXPECT_NE(errors[3].find("\"spots[2]\""), std::string::npos);
  EXPECT_EQ(errors[4], "hub.json: \"spotCharacters[0]\" must be a character's name in quotes; that place stays empty");
}

// The spots' rotation: read when sound; otherwise one error and every spot filled in order, as without one.
TEST_F(Hub, ARotationThatCannotBeReadFillsEverySpot) {
  // The rotation is JSON text, every and chance are the values expected after the parse, and error
  // is the whole message.
  struct Case {
    const char* rotation;
    int every;
    float chance;
    const char* error;  // empty: none
  };
  // A missing extraChance becomes 1. One bad value discards its sound neighbour too: showEvery 2
  // with extraChance 1.5 ends as 1 and 1.0, not as 2 and 1.0.
  const Case cases[] = {
      {R"({"showEvery": 3, "extraChance": 0.25})", 3, 0.25f, ""},
      {R"({"showEvery": 2})", 2, 1.0f, ""},
      {R"({"showEvery": 0, "extraChance": 0.5})", 1, 1.0f,
       "hub.json: \"spotRotation.showEvery\" must be a whole number from 1 to 10; every spot is filled in order"},
      {R"({"showEvery": 2, "extraChance": 1.5})", 1, 1.0f,
       "hub.json: \"spotRotation.extraChance\" must be a number from 0 to 1; every spot is filled in order"},
      {R"([2, 0.5])", 1, 1.0f,
       "hub.json: \"spotRotation\" must be an object with \"showEvery\" and \"extraChance\"; every spot is filled "
       "in order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    engine::LogCapture log;
    auto data = nlohmann::json::parse(R"({"characters": [], "spots": [[0, 0]]})");
    data["spotRotation"] = nlohmann::json::parse(c.rotation);
    const HubLayout layout = ParseHubLayout(data, "hub.json");
    EXPECT_EQ(layout.spotShowEvery, c.every);
    EXPECT_EQ(layout.spotExtraChance, c.chance);
    const auto errors = log.Texts(engine::LogLevel::Error);
    // *c.error is the text's first character, zero for an empty text, so a case without an error
    // expects an empty list.
    EXPECT_EQ(errors, *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    EXPECT_EQ(layout.spots.size(), 1u) << "the rest of the layout stands";
  }
}

TEST_F(Hub, TheGameLayoutFurnishesEveryKind) {
  const HubLayout& layout = HubCharacters();
  std::set<int> kinds;
  // The set keeps each number once, so several characters of one kind cannot make up for a kind
  // that is absent.
  for (const HubCharacter& c : layout.characters) kinds.insert(c.NpcFunctionNum);
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kCount)) << "chests, shop, trainers, smith, brazier, buyer, guide";
  SetFloor(1.0f);
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(2.0f);  // a newcomer: every trainer has something to teach
  HubLayout everyone = layout;                            // the rotation left out: every spot filled
  everyone.spotShowEvery = 1;
  FurnishHubCharacters(everyone);
  eng().RunFrame();
  std::size_t boxes = engine::FindGameObjectsWithTag("box").size();
  // Spots and their characters pair up until the shorter list runs out: 3 spots with 5 names would
  // give 3 boxes on top of the placed ones.
  EXPECT_EQ(boxes, layout.placed.size() + std::min(layout.spots.size(), layout.spotCharacters.size()));
}

}  // namespace
