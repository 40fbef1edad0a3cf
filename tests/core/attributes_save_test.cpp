// The attributes' save text: exact shape, overwrite reading, and what a load keeps.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base_stats.h"
#include "engine/object/api.h"
#include "engine/data/json_record.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;

// Checks the save text of the attributes in both directions: engine::json::Write turns the records
// into text, and ReadSave reads text back over them. SetUp gives a spawned entity known values, so
// that one fixed string can stand for the written form. The other tests hand ReadSave short,
// altered or broken texts and compare the records or the text written afterwards. Writing again is
// also how a refused load is shown to have left the saved state as it was.
class AttributesSaveTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    e = core_test::SpawnTestEntity();
    BaseStats& s = *e.stats;
    // The values are name, maximum, current value, coefficient and AddValue. Those left out are 0,
    // as the golden text shows for the two items.
    s.BaseAttribute = {{"血量", 120, 87.5f, 1.5f, 3}};
    s.BuffAttribute = {};
    s.ItemAttribute = {{"金币", 1000, 42, 0.25f}, {"层数", 100, 7}};
    s.isWeakness = false;
  }
  core_test::TestEntity e;
};

// Compared character for character, so key order, the four-space indent, the ".0" on whole floats
// and the final newline all count. AddValue is an integer and has no fraction, and an empty list
// stays on one line.
const char* const kGolden =
    "{\n"
    "    \"<BaseAttribute>k__BackingField\": [\n"
    "        {\n"
    "            \"AddValue\": 3,\n"
    "            \"<name>k__BackingField\": \"血量\",\n"
    "            \"<MaxValue>k__BackingField\": 120.0,\n"
    "            \"currentValue\": 87.5,\n"
    "            \"<attCoefficient>k__BackingField\": 1.5\n"
    "        }\n"
    "    ],\n"
    "    \"<BuffAttribute>k__BackingField\": [],\n"
    "    \"<ItemAttribute>k__BackingField\": [\n"
    "        {\n"
    "            \"AddValue\": 0,\n"
    "            \"<name>k__BackingField\": \"金币\",\n"
    "            \"<MaxValue>k__BackingField\": 1000.0,\n"
    "            \"currentValue\": 42.0,\n"
    "            \"<attCoefficient>k__BackingField\": 0.25\n"
    "        },\n"
    "        {\n"
    "            \"AddValue\": 0,\n"
    "            \"<name>k__BackingField\": \"层数\",\n"
    "            \"<MaxValue>k__BackingField\": 100.0,\n"
    "            \"currentValue\": 7.0,\n"
    "            \"<attCoefficient>k__BackingField\": 0.0\n"
    "        }\n"
    "    ],\n"
    "    \"isWeakness\": false\n"
    "}\n";

TEST_F(AttributesSaveTest, WritesTheDocumentedShape) { EXPECT_EQ(engine::json::Write(*e.stats), kGolden); }

// Reading is looser than writing: the layout is free, whole numbers do for float fields, and
// fields or entire lists may be absent.
TEST_F(AttributesSaveTest, HandWrittenTextReadsIntoTheRecords) {
  const char* text = R"({
  "<BaseAttribute>k__BackingField": [
    {"AddValue": 2, "<name>k__BackingField": "HP", "<MaxValue>k__BackingField": 150,
     "currentValue": 90, "<attCoefficient>k__BackingField": 0.5},
    {"<name>k__BackingField": "MP", "<MaxValue>k__BackingField": 60.0}
  ],
  "isWeakness": true
})";
  ASSERT_TRUE(e.stats->ReadSave(text, "hand"));
  // SetUp left one record and the text has two, so the list takes the text's length.
  ASSERT_EQ(e.stats->BaseAttribute.size(), 2u);
  const CoreStats& hp = e.stats->BaseAttribute[attr::kHP];
  EXPECT_EQ(hp.AddValue, 2);
  EXPECT_EQ(hp.name, "HP");
  EXPECT_FLOAT_EQ(hp.MaxValue, 150);
  EXPECT_FLOAT_EQ(hp.currentValue, 90);
  EXPECT_FLOAT_EQ(hp.attCoefficient, 0.5f);
  // A record's absent fields come from a fresh record, not from the one it replaces.
  EXPECT_FLOAT_EQ(e.stats->BaseAttribute[attr::kMP].currentValue, 0);
  EXPECT_TRUE(e.stats->isWeakness);
  EXPECT_EQ(e.stats->ItemAttribute.size(), 2u) << "a list absent from the text stays";
}

TEST_F(AttributesSaveTest, MissingFlagStaysAndEmptyListEmpties) {
  // SetUp leaves the flag false, so it is set to true first; otherwise a load that wrongly reset
  // it would go unnoticed.
  e.stats->isWeakness = true;
  ASSERT_TRUE(e.stats->ReadSave(R"({"<ItemAttribute>k__BackingField": []})", "short"));
  EXPECT_TRUE(e.stats->isWeakness);
  EXPECT_TRUE(e.stats->ItemAttribute.empty());
  EXPECT_EQ(e.stats->BaseAttribute.size(), 1u);
}

TEST_F(AttributesSaveTest, RoundTripGivesTheSameRecordsAndText) {
  const std::string text = engine::json::Write(*e.stats);
  // Each kind of state is disturbed in its own way, a list emptied, a value changed and a flag
  // flipped, so the load has to restore size, content and flag.
  e.stats->BaseAttribute.clear();
  e.stats->ItemAttribute[0].currentValue = 1;
  e.stats->isWeakness = true;
  ASSERT_TRUE(e.stats->ReadSave(text, "round"));
  EXPECT_EQ(engine::json::Write(*e.stats), text);
  EXPECT_EQ(e.stats->BaseAttribute.at(0).name, "血量");
}

TEST_F(AttributesSaveTest, InvalidTextIsLoggedAndChangesNothing) {
  const std::string before = engine::json::Write(*e.stats);
  engine::LogCapture log;
  EXPECT_FALSE(e.stats->ReadSave("{\"<BaseAttribute>k__BackingField\": [", "broken.json"));
  // This text is valid JSON with a string where AddValue needs a number. The good flag stands
  // before the bad record, so an unchanged state shows that values read ahead of a failure are
  // held back too.
  EXPECT_FALSE(e.stats->ReadSave(R"({"isWeakness": true, "<ItemAttribute>k__BackingField": [{"AddValue": "x"}]})",
                                 "typed.json"));
  EXPECT_EQ(engine::json::Write(*e.stats), before);
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("broken.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("typed.json"), std::string::npos) << errors[1];
}

// Items are counts the game spends as whole numbers: a count no whole number holds, or a negative one, is a broken
// save, refused whole and named by its field.
TEST_F(AttributesSaveTest, ItemCountsOutsideWhatTheGameCountsAreRefused) {
  const std::string before = engine::json::Write(*e.stats);
  struct Case {
    int item;
    const char* value;
  };
  // The accepted range is 0 to 1000000000: -3 falls below it and the other two above. 2147483648
  // is one more than the largest signed 32-bit integer.
  const Case cases[] = {{attr::kWeaponSlots, "2147483648.0"}, {attr::kFloor, "-3.0"}, {attr::kGold, "1e20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Every case starts again from the text first written, so none sees the value an earlier case
    // put in.
    nlohmann::json file = nlohmann::json::parse(before);
    file["<ItemAttribute>k__BackingField"][c.item]["currentValue"] = nlohmann::json::parse(c.value);
    engine::LogCapture log;
    EXPECT_FALSE(e.stats->ReadSave(file.dump(), "playerData.json"));
    EXPECT_EQ(engine::json::Write(*e.stats), before);
    // Comparing with a list of one demands a single error line, and the index in its brackets must
    // be that of the altered item.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{fmt::format(
                                              "Could not read playerData.json: \"<ItemAttribute>k__BackingField[{}]."
                                              "currentValue\" must lie between 0 and 1000000000; nothing was loaded",
                                              c.item)});
  }
}

// Whoever listens to an attribute's zero event keeps listening to the same attribute after a load.
TEST_F(AttributesSaveTest, ZeroListenersSurviveALoad) {
  int hpZero = 0;
  // The rig's Death watches HP too (and keeps watching across the load); it would end the entity here.
  engine::Destroy(e.death);
  e.stats->BaseAttribute[attr::kHP].OnCurrentValueZero.Add([&] { ++hpZero; });
  // The list grows from one record to two here, and the first must keep its listener through that
  // change.
  ASSERT_TRUE(e.stats->ReadSave(R"({"<BaseAttribute>k__BackingField": [
      {"<MaxValue>k__BackingField": 50, "currentValue": 10}, {"<MaxValue>k__BackingField": 5}]})",
                                "load"));
  // The loaded value 10 less 30 stops at 0 and raises the event, which reaches the listener added
  // before the load.
  e.stats->BaseAttribute[attr::kHP].Decrease(30);
  EXPECT_EQ(hpZero, 1);
  // This record has no currentValue in the text, so it stands at 0 and the decrease raises its own
  // zero event. The count staying at 1 shows that the HP listener was not copied to it.
  e.stats->BaseAttribute[attr::kMP].Decrease(30);
  EXPECT_EQ(hpZero, 1) << "the new second record has no listeners of its own";
}

}  // namespace
