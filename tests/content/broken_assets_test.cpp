// Data assets a modder broke: the reader names the file, and the objects built from them are still whole.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "dungeon/dungeon_setup.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"
#include "player/player.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// An asset folder that is the shipped one except for the files a test replaces.
class BrokenAssetsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    shipped_ = engine::files::AssetFolder();
    folder_ = dataFolder() + "/assets";
    for (const auto& entry : fs::recursive_directory_iterator(shipped_)) {
      const fs::path to = folder_ / fs::relative(entry.path(), shipped_);
      if (entry.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(entry.path(), to);
    }
    engine::files::SetAssetFolder(folder_);
  }
  void TearDown() override {
    engine::files::SetAssetFolder("");
    EngineTest::TearDown();
  }
  void Replace(const std::string& name, const std::string& text) {
    fs::remove(folder_ + "/" + name);
    std::ofstream(folder_ + "/" + name) << text;
  }
  std::string shipped_, folder_;
};

TEST_F(BrokenAssetsTest, APlayerStatsNumberNoDoubleHoldsStillGivesAWholePlayer) {
  // 1e400 once escaped the reader as an exception, and the player was left without its Player component.
  Replace("data/player/player_stats.json", R"({"<BaseAttribute>k__BackingField": [{"currentValue": 1e400}]})");
  engine::LogCapture log;
  engine::GameObject* player = engine::Instantiate("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->GetComponent<Player>(), nullptr);
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_TRUE(errors[0].starts_with("Could not read " + folder_ + "/data/player/player_stats.json: not valid JSON"))
      << errors[0];
  eng().RunFrames(2);
}

TEST_F(BrokenAssetsTest, AWeaponNumberNoDoubleHoldsIsAnErrorNamingTheFile) {
  Replace("data/weapons/broken.json", R"({"AnimationController": "sword", "NumberOfAttacks": 1e400})");
  engine::LogCapture log;
  EXPECT_EQ(engine::json::LoadAssetJson("data/weapons/broken.json"), std::nullopt);
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Could not read " + folder_ + "/data/weapons/broken.json: not valid JSON"))
      << errors[0];
}

TEST_F(BrokenAssetsTest, DungeonDataComesFromTheAssetFolderInUse) {
  EXPECT_EQ(DungeonDataPath("room_walk.json"), folder_ + "/data/dungeon/room_walk.json");
}

}  // namespace
