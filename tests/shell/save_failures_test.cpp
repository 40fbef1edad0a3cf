// Saves that fail and saves that cannot be read: the player is told once on screen (where, why, what is kept),
// the files of one moment stay together, and a damaged file is kept aside exactly once.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/object/notices.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"
#include "shell/save_files.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

/// Calls `each` on every frame: the game's own savers, a fade or the death watch, stand behind it.
class EachFrame : public engine::Component {
 public:
  std::function<void()> each;
  void Update() override {
    if (each) each();
  }
};

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class SaveFailuresTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player = core_test::SpawnTestEntity();
    player.stats->gameObject().SetTag("GameData");
  }
  void MakeData(float sceneBest = 0) {
    engine::GameObject* data = engine::CreateGameObject("data");
    data->SetTag("data");
    data->SetActive(false);
    floor = data->AddComponent<DidDelAtt>();
    floor->floorNum = {sceneBest};
    death = data->AddComponent<DeathAtt>();
    death->aliveNum = {1};
    manager = data->AddComponent<DataSaveManager>();
    data->SetActive(true);
  }
  // The stairs of a floor, as the scene change does them: floor + 1, revive back, both records saved, while the
  // save manager records the new best floor in the same frame.
  void TakeTheStairs() {
    auto* stairs = engine::CreateGameObject("stairs")->AddComponent<EachFrame>();
    stairs->each = [this, stairs] {
      player.Item(6).currentValue += 1;
      manager->SaveDeathData();
      manager->SavePlayerData();
      stairs->each = nullptr;
    };
    eng().RunFrames(2);
  }
  fs::path Path(const char* name) const { return fs::path(engine::files::DataPath(name)); }
  std::string Text(const char* name) const { return engine::files::ReadText(Path(name).string()).value_or(""); }
  const std::vector<std::string>& Posted() { return engine::Notices::Get().posted(); }

  core_test::TestEntity player;
  DidDelAtt* floor = nullptr;
  DeathAtt* death = nullptr;
  DataSaveManager* manager = nullptr;
};

TEST_F(SaveFailuresTest, ADiskThatFillsMidSaveKeepsTheLastMomentWholeAndSaysSoOnce) {
  MakeData();
  player.Item(6).currentValue = 9;
  TakeTheStairs();  // floor 10 saved whole: the moment before the disk fills
  const std::string player10 = Text("/playerData.json"), floor10 = Text("/playerFloorData.json"),
                    death10 = Text("/playerDeathData.json");
  ASSERT_EQ(floor10, "{\n    \"floorNum\": [\n        10.0\n    ]\n}\n");
  ASSERT_TRUE(Posted().empty());

  // Room for the two small files, not for the attributes (the case that once left best floor 11, player on 10).
  engine::files::SimulatedDiskSpace disk(floor10.size() + death10.size() + 16);
  engine::LogCapture log;
  TakeTheStairs();
  TakeTheStairs();
  EXPECT_EQ(Text("/playerFloorData.json"), floor10);
  EXPECT_EQ(Text("/playerDeathData.json"), death10);
  EXPECT_EQ(Text("/playerData.json"), player10);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "logged once, not once a frame";
  ASSERT_EQ(Posted().size(), 1u) << "told once, not once a frame";
  EXPECT_NE(Posted()[0].find("磁盘已满"), std::string::npos) << Posted()[0];
  EXPECT_NE(Posted()[0].find(dataFolder()), std::string::npos) << "says where";
  EXPECT_NE(Posted()[0].find("保留着上一次成功的存档"), std::string::npos) << "says what is kept";
  for (const auto& e : fs::directory_iterator(dataFolder()))
    EXPECT_FALSE(engine::files::IsTemporaryName(e.path().filename().string())) << e.path();
}

TEST_F(SaveFailuresTest, EachWayASaveFailsIsToldOnceWithItsReasonAndAgainAfterASaveWorked) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::function<void()> mendIt;
    const char* reason;
  };
  std::unique_ptr<engine::files::SimulatedWriteFailure> refused;
  std::vector<Case> cases = {
      {"a folder in the file's place",
       [&] {
         fs::remove(Path("/playerData.json"));
         fs::create_directories(Path("/playerData.json") / "inside");
       },
       [&] { fs::remove_all(Path("/playerData.json")); }, "存档的位置上是一个文件夹"},
      {"the system refuses the file",
       [&] { refused = std::make_unique<engine::files::SimulatedWriteFailure>(engine::files::WriteStep::Create); },
       [&] { refused.reset(); }, "无法写入"},
  };
  // A read-only folder, where the system enforces it (root writes anyway).
  const fs::perms open = fs::status(dataFolder()).permissions();
  const auto readOnly = [&] { fs::permissions(dataFolder(), fs::perms::owner_read | fs::perms::owner_exec); };
  readOnly();
  const bool permissionsHold = !std::ofstream(fs::path(dataFolder()) / "probe").good();
  fs::permissions(dataFolder(), open);
  fs::remove(fs::path(dataFolder()) / "probe");
  if (permissionsHold)
    cases.push_back({"a read-only folder", readOnly, [&] { fs::permissions(dataFolder(), open); }, "没有写入权限"});
  MakeData();
  auto* fade = engine::CreateGameObject("fade")->AddComponent<EachFrame>();
  fade->each = [this] { manager->SavePlayerData(); };
  std::size_t told = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    {
      engine::LogCapture quiet;
      eng().RunFrames(30);
    }
    ASSERT_EQ(Posted().size(), told + 1);
    EXPECT_NE(Posted().back().find(c.reason), std::string::npos) << Posted().back();
    c.mendIt();
    eng().RunFrames(5);
    EXPECT_EQ(Posted().size(), told + 1) << "a save that works again says nothing";
    EXPECT_TRUE(engine::files::Exists(Path("/playerData.json").string()));
    told = Posted().size();
  }
}

TEST_F(SaveFailuresTest, ADamagedSaveIsToldOnceWithWhereItsCopyIs) {
  MakeData();
  std::ofstream(Path("/playerData.json")) << R"({"isWeakness": "yes"})";
  manager->LoadData();
  manager->LoadData();  // the next scene reads it again
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_NE(Posted()[0].find(Path("/playerData.json.damaged").string()), std::string::npos) << Posted()[0];
}

TEST_F(SaveFailuresTest, AnOversizedSaveIsMovedAsideOnceNotCopiedAtEveryStart) {
  const fs::path save = Path("/playerData.json");
  {
    std::ofstream out(save, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(17u << 20));
    out << ' ';
  }
  const auto size = fs::file_size(save);
  MakeData();
  for (int start = 0; start < 3; ++start) {
    engine::LogCapture quiet;
    manager->LoadData();
  }
  EXPECT_FALSE(fs::exists(save)) << "moved, so the next start does not meet it again";
  ASSERT_TRUE(fs::exists(Path("/playerData.json.damaged")));
  EXPECT_EQ(fs::file_size(Path("/playerData.json.damaged")), size);
  EXPECT_FALSE(fs::exists(Path("/playerData.json.damaged.2")));
  EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(SaveFailuresTest, ReadsInAFrameSeeWhatThatFrameSavedOrDeleted) {
  // New game and the fade's save in one frame: the last word holds, also for a read in between.
  MakeData();
  manager->SavePlayerData();
  auto* menu = engine::CreateGameObject("menu")->AddComponent<EachFrame>();
  bool seenGone = true, seenAgain = false;
  menu->each = [&] {
    manager->NewGame();
    seenGone = !save_files::Exists(save_files::kPlayerData);
    manager->SavePlayerData();
    seenAgain = save_files::ReadText(save_files::kPlayerData).has_value();
    menu->each = nullptr;
  };
  eng().RunFrames(1);
  EXPECT_TRUE(seenGone);
  EXPECT_TRUE(seenAgain);
  EXPECT_TRUE(fs::exists(Path("/playerData.json")));
}

}  // namespace
