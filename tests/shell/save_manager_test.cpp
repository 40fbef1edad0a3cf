// The save manager: the four files' texts, when they are read and written, the difficulty factor and what a
// broken or unwritable file leaves behind.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "shell/agree_privacy_att.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"
#include "shell/save_files.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

/// Stands in for the prop placer: takes the corner chance the save manager hands over.
class CornerChanceProbe : public engine::Component {
 public:
  // Starts at -1, a chance that no row of the difficulty test expects, so a hand-over that did not
  // happen cannot pass for a real value.
  float cornerPropPlacementChance = -1;
  void SetCornerPropPlacementChance(float chance) { cornerPropPlacementChance = chance; }
  // Extends the base component's table with the setter under its text name, so it can be looked up
  // without knowing this class. The table is static: it is built on the first call, and the
  // returned pointer stays valid afterwards.
  const engine::OperationTable* Operations() const override {
    static const auto table =
        engine::OperationTable(engine::Component::Operations())
            .Add("SetCornerPropPlacementChance", &CornerChanceProbe::SetCornerPropPlacementChance);
    return &table;
  }
};

namespace {

using engine::LogLevel;

class SaveManagerTest : public testing_support::EngineTest {
 protected:
  // The base set-up comes first because it resets the engine, which would take an entity spawned
  // earlier with it. The "GameData" tag is how the manager finds the player's stats, so it is set
  // before a test calls MakeData.
  void SetUp() override {
    EngineTest::SetUp();
    player = core_test::SpawnTestEntity();
    player.stats->gameObject().SetTag("GameData");
  }

  /// The "data" object as a scene sets it up: records with their scene values, then the manager's creation.
  void MakeData(float sceneBest = 7, float sceneRevive = 1) {
    data = engine::CreateGameObject("data");
    data->SetTag("data");
    // Inactive while the components go on, so the manager's creation waits for the activation at
    // the end. By then both records hold their scene values, and whatever the files contain
    // replaces those values, not the other way round.
    data->SetActive(false);
    floor = data->AddComponent<DidDelAtt>();
    floor->floorNum = {sceneBest};
    death = data->AddComponent<DeathAtt>();
    death->aliveNum = {sceneRevive};
    manager = data->AddComponent<DataSaveManager>();
    data->SetActive(true);
  }

  std::string Path(const char* name) const { return engine::files::DataPath(name); }
  // Writes straight to the disk, past the save code, so a test can plant any text. The temporary
  // stream closes at the end of the statement, so the file is complete before the next line reads
  // it.
  void WriteFile(const char* name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  // A missing file gives an empty string, not a failure; where absence matters, the tests ask
  // Exists.
  std::string ReadFile(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const char* name) const { return std::filesystem::exists(Path(name)); }
  // Refers into the player's item list, so fetch it anew after a load or anything else that may
  // rebuild the list. Assigning through it sets the field directly, without going through
  // ChangeCurrent.
  float& FloorValue() { return player.Item(attr::kFloor).currentValue; }

  core_test::TestEntity player;
  engine::GameObject* data = nullptr;
  DidDelAtt* floor = nullptr;
  DeathAtt* death = nullptr;
  DataSaveManager* manager = nullptr;
};

// Pins the exact text: four spaces per level, whole floats written with ".0", and a newline at the
// end. The records are plain local objects here, since writing them needs only their fields and no
// game object.
TEST_F(SaveManagerTest, RecordTextsHaveTheDocumentedShape) {
  DeathAtt d;
  d.aliveNum = {1.0f};
  d.isAlive = true;
  EXPECT_EQ(engine::json::Write(d), "{\n    \"aliveNum\": [\n        1.0\n    ],\n    \"isAlive\": true\n}\n");
  DidDelAtt f;
  f.floorNum = {7.0f};
  EXPECT_EQ(engine::json::Write(f), "{\n    \"floorNum\": [\n        7.0\n    ]\n}\n");
  AgreePrivacyAtt a;
  a.isAgree = true;
  EXPECT_EQ(engine::json::Write(a), "{\n    \"isAgree\": true\n}\n");
}

TEST_F(SaveManagerTest, FirstStartKeepsSceneValuesAndFillsHealthAndMana) {
  MakeData(7, 1);
  EXPECT_EQ(manager->baseStats.get(), player.stats);
  EXPECT_EQ(manager->deDisAtt.get(), floor);
  EXPECT_EQ(manager->deathAtt.get(), death);
  // Nothing in this test carries the "prop" tag, so the reference stays empty, and the frames run
  // below have to cope with that.
  EXPECT_FALSE(manager->propPlacementManager);
  // Each value is put below its maximum so that a refill would show: HP 3 of 100, MP 0 of 50,
  // poise 2 of 10. The load brings the first two to their maxima and leaves the third at 2.
  player.Base(attr::kHP).ChangeCurrent(3);
  player.Base(attr::kMP).ChangeCurrent(0);
  player.Buff(attr::kPoise).ChangeCurrent(2);
  manager->LoadData();  // no "/playerData.json": a normal first start
  EXPECT_FLOAT_EQ(player.Base(attr::kHP).CurrentValue(), 100);
  EXPECT_FLOAT_EQ(player.Base(attr::kMP).CurrentValue(), 50);
  EXPECT_FLOAT_EQ(player.Buff(attr::kPoise).CurrentValue(), 2) << "buff values are not reset";
  EXPECT_EQ(floor->floorNum, std::vector<float>{7});
  EXPECT_EQ(death->aliveNum, std::vector<float>{1});
  EXPECT_TRUE(death->isAlive);
  eng().RunFrames(2);
  EXPECT_FALSE(Exists("/playerFloorData.json")) << "floor 0 does not beat the best of 7";
}

// The files have to exist before MakeData, because activation is what reads them. Each value
// differs from the scene's (12 against 7, 0 against 1, false against true), so a file that was
// skipped would show. The compact layout also shows that reading does not depend on the writer's
// line breaks.
TEST_F(SaveManagerTest, RecordFilesAreReadAtCreation) {
  WriteFile("/playerFloorData.json", "{\n  \"floorNum\": [12.0]\n}\n");
  WriteFile("/playerDeathData.json", "{\"aliveNum\": [0.0], \"isAlive\": false}");
  MakeData(7, 1);
  EXPECT_EQ(floor->floorNum, std::vector<float>{12});
  EXPECT_EQ(death->aliveNum, std::vector<float>{0});
  EXPECT_FALSE(death->isAlive);
}

// The factor is the floor cut to a whole number and held between 10 and 50; the drop range is the
// factor / 500 and the corner chance the factor / 100. Floor 49.99 gives 49, so 0.098 and 0.49;
// floor 70 gives 50, and floor -4 gives 10.
TEST_F(SaveManagerTest, DifficultyFactorFollowsTheFloor) {
  core_test::TestEntity enemy = core_test::SpawnTestEntity(glm::vec2(5, 0));
  enemy.death->gameObject().SetTag("EnemyDeath");
  enemy.Item(attr::kFloor).ChangeCurrent(200);  // an enemy's own floor value does not matter here
  engine::GameObject* prop = engine::CreateGameObject("props");
  prop->SetTag("prop");
  auto* placer = prop->AddComponent<CornerChanceProbe>();
  // A best of 1000 lies above every floor in the table, so no row sets a new record. The enemy and
  // the prop object are built and tagged first, for the manager to find.
  MakeData(1000);
  ASSERT_EQ(manager->propPlacementManager.get(), prop);

  struct Row {
    float floor;
    int factor;
    float drop, corner;
  };
  const std::vector<Row> rows = {{3, 10, 0.02f, 0.1f},     {30, 30, 0.06f, 0.3f},       {70, 50, 0.1f, 0.5f},
                                 {10.9f, 10, 0.02f, 0.1f}, {49.99f, 49, 0.098f, 0.49f}, {-4, 10, 0.02f, 0.1f}};
  // The rows go down as well as up, so a factor that could only grow would fail. One frame per row
  // is enough for the manager to pass the new values on.
  for (const Row& row : rows) {
    FloorValue() = row.floor;
    eng().RunFrames(1);
    EXPECT_FLOAT_EQ(manager->gamFactor, static_cast<float>(row.factor)) << "floor " << row.floor;
    EXPECT_FLOAT_EQ(enemy.death->DropRange, row.drop) << "floor " << row.floor;
    EXPECT_FLOAT_EQ(placer->cornerPropPlacementChance, row.corner) << "floor " << row.floor;
    EXPECT_FLOAT_EQ(player.death->DropRange, 0) << "only deaths tagged \"EnemyDeath\" are tuned";
  }
}

// The comparison is strict: 7 against a best of 7 writes nothing, while 8 does and also becomes
// the best in memory.
TEST_F(SaveManagerTest, NewBestFloorIsWrittenOnceWhenExceeded) {
  MakeData(7);
  FloorValue() = 7;
  eng().RunFrames(1);
  EXPECT_FALSE(Exists("/playerFloorData.json")) << "equal is not better";
  FloorValue() = 8;
  eng().RunFrames(1);
  ASSERT_TRUE(Exists("/playerFloorData.json"));
  EXPECT_EQ(ReadFile("/playerFloorData.json"), "{\n    \"floorNum\": [\n        8.0\n    ]\n}\n");
  // With the file gone, another write would show as the file coming back. The floor stays at 8 for
  // five more frames, which no longer beats the stored 8.
  std::filesystem::remove(Path("/playerFloorData.json"));
  eng().RunFrames(5);
  EXPECT_FALSE(Exists("/playerFloorData.json")) << "written on the first frame only";
  EXPECT_EQ(floor->floorNum, std::vector<float>{8});
}

TEST_F(SaveManagerTest, PlayerDataRoundTrip) {
  MakeData();
  player.Base(attr::kHP).ChangeCurrent(42);
  player.Item(attr::kGold).ChangeCurrentAndMax(1234);
  player.Buff(attr::kLifeSteal).AddValue = 3;
  player.stats->isWeakness = true;
  // No frame is run between this save and the read below: a save made outside a frame is on the
  // disk when the call returns.
  manager->SavePlayerData();
  const std::string text = ReadFile("/playerData.json");
  EXPECT_EQ(text, engine::json::Write(*player.stats));
  EXPECT_TRUE(text.starts_with("{\n    \"<BaseAttribute>k__BackingField\": [\n        {\n")) << text;

  player.Base(attr::kHP).ChangeCurrent(1);
  player.Item(attr::kGold).ChangeCurrentAndMax(0);
  // Shortens the list by its last record, so the load has to bring back the list's length and not
  // just fill in the records still there. Comparing the whole written text afterwards covers the
  // fields that are not checked one by one.
  player.stats->ItemAttribute.pop_back();
  player.stats->isWeakness = false;
  manager->LoadData();
  EXPECT_EQ(engine::json::Write(*player.stats), text);
  EXPECT_FLOAT_EQ(player.Base(attr::kHP).CurrentValue(), 42) << "a load does not refill";
}

TEST_F(SaveManagerTest, DeathRecordSaves) {
  MakeData();
  death->aliveNum = {0};
  death->isAlive = false;
  manager->SaveDeathData();
  EXPECT_EQ(ReadFile("/playerDeathData.json"),
            "{\n    \"aliveNum\": [\n        0.0\n    ],\n    \"isAlive\": false\n}\n");
}

// SaveDePlayerData puts the floor record on disk without a new best being reached, and the consent
// file is planted by hand, so both are there to survive. The live HP goes from 5 back to 100, so a
// new game resets the running values as well as the file.
TEST_F(SaveManagerTest, NewGameDeletesOnlyThePlayerData) {
  MakeData();
  manager->SavePlayerData();
  manager->SaveDePlayerData();
  WriteFile("/playerPrivacyData.json", "{\n    \"isAgree\": true\n}\n");
  player.Base(attr::kHP).ChangeCurrent(5);
  manager->NewGame();
  EXPECT_FALSE(Exists("/playerData.json"));
  EXPECT_TRUE(Exists("/playerFloorData.json"));
  EXPECT_TRUE(Exists("/playerPrivacyData.json"));
  EXPECT_FLOAT_EQ(player.Base(attr::kHP).CurrentValue(), 100);
  manager->NewGame();  // nothing left to delete: still fine
  EXPECT_FALSE(Exists("/playerData.json"));
}

TEST_F(SaveManagerTest, FilesThatAreNotJsonAreLoggedAndLeaveTheRecords) {
  WriteFile("/playerFloorData.json", "{\"floorNum\": [12.0");
  WriteFile("/playerDeathData.json", "not json at all");
  // The capture starts before MakeData because the floor and death files are read during creation.
  // That also fixes the order of the errors checked below: floor, death, then the player file from
  // the explicit load.
  engine::LogCapture log;
  MakeData(7, 1);
  EXPECT_EQ(floor->floorNum, std::vector<float>{7});
  EXPECT_EQ(death->aliveNum, std::vector<float>{1});

  // The text starts with a usable record and breaks only later. The stats must still match their
  // earlier text exactly, so a value of 5 taken from the readable part would fail the test.
  WriteFile("/playerData.json", "{\"<BaseAttribute>k__BackingField\": [{\"currentValue\": 5}],, }");
  const std::string before = engine::json::Write(*player.stats);
  manager->LoadData();
  EXPECT_EQ(engine::json::Write(*player.stats), before);
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("playerFloorData.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("playerDeathData.json"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("playerData.json"), std::string::npos) << errors[2];
  eng().RunFrames(2);  // and the game goes on
  EXPECT_EQ(player.controller->frames, 2);
}

TEST_F(SaveManagerTest, FailedWriteLeavesTheOldSaveWhole) {
  MakeData();
  manager->SavePlayerData();
  const std::string old = ReadFile("/playerData.json");
  // Changes the gold after the good save, so a write that got through would differ from the old
  // text.
  player.Item(attr::kGold).ChangeCurrentAndMax(999);
  for (engine::files::WriteStep step :
       {engine::files::WriteStep::Create, engine::files::WriteStep::Write, engine::files::WriteStep::Rename}) {
    // Both objects live for one pass: the simulated failure ends with its scope before the next
    // step is tried, and each capture counts only its own save's error.
    engine::files::SimulatedWriteFailure fail(step);
    engine::LogCapture log;
    manager->SavePlayerData();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(ReadFile("/playerData.json"), old);
  }
  std::vector<std::string> left;
  // Lists the whole folder, which set-up emptied. No frame has run, so no floor record was written
  // and the player file is the only name expected.
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"playerData.json"}) << "no temporary files stay behind";
}

TEST_F(SaveManagerTest, ShortItemListFailsOnlyTheOperationsThatNeedTheMissingIndex) {
  MakeData();
  // Leaves only indexes 0 and 1, while the floor sits at index 6 of the item list. The manager's
  // update needs that index on every frame, which gives three errors in three frames, yet the
  // controller still counts all three.
  WriteFile("/playerData.json", R"({"<ItemAttribute>k__BackingField": [{"currentValue": 1}, {"currentValue": 2}]})");
  manager->LoadData();
  ASSERT_EQ(player.stats->ItemAttribute.size(), 2u);
  engine::LogCapture log;
  eng().RunFrames(3);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u) << "one failed update per frame";
  EXPECT_EQ(player.controller->frames, 3);
  manager->SavePlayerData();  // what does not need the index still works
  EXPECT_TRUE(Exists("/playerData.json"));
}

TEST_F(SaveManagerTest, LaterObjectsAreFoundBeforeTheFirstFrame) {
  // The data object built before the player's: the look-ups are made again before the first frame.
  player.stats->gameObject().SetTag("Untagged");
  // The records do not depend on the player: this 3 replaces the scene's 1 at creation, although
  // the stats cannot be found yet.
  WriteFile("/playerFloorData.json", "{\"floorNum\": [3.0]}");
  MakeData(1);
  EXPECT_FALSE(manager->baseStats);
  EXPECT_EQ(floor->floorNum, std::vector<float>{3});
  player.stats->gameObject().SetTag("GameData");
  // Floor 30 gives a factor of 30 after a single frame, so the repeated look-up happens early
  // enough for that same frame to use the stats.
  FloorValue() = 30;
  eng().RunFrames(1);
  EXPECT_EQ(manager->baseStats.get(), player.stats);
  EXPECT_FLOAT_EQ(manager->gamFactor, 30);
}

// Calls the save functions directly, with no manager. A missing file returns false and leaves the
// record as it was; the second, fresh record shows that the true value really came from the disk.
TEST_F(SaveManagerTest, ConsentRecordReadsOnlyWhenItsFileIsThere) {
  AgreePrivacyAtt consent;
  EXPECT_FALSE(save_files::ReadIfPresent(save_files::kPrivacyData, consent));
  EXPECT_FALSE(consent.isAgree);
  consent.isAgree = true;
  ASSERT_TRUE(save_files::Write(save_files::kPrivacyData, consent));
  EXPECT_EQ(ReadFile("/playerPrivacyData.json"), "{\n    \"isAgree\": true\n}\n");
  AgreePrivacyAtt later;
  EXPECT_TRUE(save_files::ReadIfPresent(save_files::kPrivacyData, later));
  EXPECT_TRUE(later.isAgree);
}

TEST_F(SaveManagerTest, ADamagedSaveIsKeptBesideItBeforeTheNextSaveReplacesIt) {
  // Partly damaged: the best floor is there, the rest is not. Reading it as nothing and saving floor 8 once
  // turned a best of 12 into 8 with no trace of the 12.
  const std::string damaged = "{\n    \"floorNum\": [\n        12.0,\n        \"";
  WriteFile("/playerFloorData.json", damaged);
  engine::LogCapture log;
  MakeData(7);
  EXPECT_EQ(floor->floorNum, std::vector<float>{7}) << "the record keeps its scene values";
  const std::string path = Path("/playerFloorData.json");
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{path + " is damaged; it was kept as " + path +
                                     ".damaged and the game goes on with the values it had"});
  EXPECT_EQ(ReadFile("/playerFloorData.json.damaged"), damaged);

  // With the 12 unreadable, the best is still the scene's 7, so floor 8 counts as new and its save
  // replaces the damaged file. From then on only the copy holds the 12.
  FloorValue() = 8;
  eng().RunFrames(1);
  EXPECT_EQ(ReadFile("/playerFloorData.json"), "{\n    \"floorNum\": [\n        8.0\n    ]\n}\n");
  EXPECT_EQ(ReadFile("/playerFloorData.json.damaged"), damaged) << "the next save leaves the copy alone";
}

TEST_F(SaveManagerTest, EachDamageIsKeptOnceAndADifferentOneBesideTheFirst) {
  MakeData();
  // This is valid JSON with the wrong type for a flag, and it counts as damage just as broken
  // syntax does.
  WriteFile("/playerData.json", R"({"isWeakness": "yes"})");
  engine::LogCapture log;
  manager->LoadData();
  manager->LoadData();  // every scene reads the file again: still one copy
  EXPECT_EQ(ReadFile("/playerData.json.damaged"), R"({"isWeakness": "yes"})");
  EXPECT_FALSE(Exists("/playerData.json.damaged.2"));
  // The number is too large for a double, so this file is refused too. Its text differs from the
  // copy already kept, so it gets the next free name, ".damaged.2", and the first copy stays
  // untouched.
  WriteFile("/playerData.json", R"({"isWeakness": 1e400})");
  manager->LoadData();
  EXPECT_EQ(ReadFile("/playerData.json.damaged"), R"({"isWeakness": "yes"})");
  EXPECT_EQ(ReadFile("/playerData.json.damaged.2"), R"({"isWeakness": 1e400})");
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u) << "one error per read";
}

TEST_F(SaveManagerTest, ARecordListTheGameCannotIndexIsRefusedAndTheFramesGoOn) {
  // An empty list once threw on every frame when the best floor was compared.
  WriteFile("/playerFloorData.json", R"({"floorNum": []})");
  WriteFile("/playerDeathData.json", R"({"aliveNum": [], "isAlive": false})");
  engine::LogCapture log;
  MakeData(7, 1);
  EXPECT_EQ(floor->floorNum, std::vector<float>{7});
  EXPECT_EQ(death->aliveNum, std::vector<float>{1});
  EXPECT_TRUE(death->isAlive) << "nothing of a refused file is applied";
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Could not read " + Path("/playerFloorData.json") +
                                          ": \"floorNum\" has 0 entries; it needs at least 1; nothing was loaded",
                                      "Could not read " + Path("/playerDeathData.json") +
                                          ": \"aliveNum\" has 0 entries; it needs at least 1; nothing was loaded"}));
  // Drops the two creation errors, so the check below covers only the frames. Floor 9 is then
  // compared with the 7 that was kept, which works because the refused empty list never replaced
  // it.
  log.Clear();
  FloorValue() = 9;
  eng().RunFrames(3);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  EXPECT_EQ(floor->floorNum, std::vector<float>{9});
}

}  // namespace
