// Every data file the game ships is read, strictly, by the type that reads it in the game: a key that no field
// takes fails with the file and the key named. Names from the game's design stay as they are written
// (misspellings such as "minChekcPlayerRange" included), so a well-meant rename of a field would otherwise compile,
// pass, and quietly drop a tuning value to its default.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fnmatch.h>
#include <gtest/gtest.h>

#include "content/scenes/hub_characters.h"
#include "content/scenes/sandbox_tuning.h"
#include "core/base_stats.h"
#include "dungeon/boss_room.h"
#include "dungeon/depth_bands.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/elite_share.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/prop.h"
#include "dungeon/simple_random_walk_so.h"
#include "enemies/boss_volley.h"
#include "enemies/elite.h"
#include "enemies/enemy_data.h"
#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/input/action_map.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"
#include "player/player_data.h"
#include "support/engine_fixture.h"
#include "weapons/weapon_data_so.h"

namespace {

namespace fs = std::filesystem;
using engine::json::UnknownKeys;

// How the game reads one kind of data file: true when it read the file (`name` is below the asset folder). Keys
// nothing takes are treated as the engine's assets say.
struct Reader {
  std::string pattern;  // below the asset folder; "*" stands for any part of one folder or file name
  std::string type;
  std::function<bool(const std::string& name)> read;
};

std::string Stem(const std::string& name) { return fs::path(name).stem().string(); }

bool ReadStats(const std::string& name) {
  const std::string path = engine::files::AssetPath(name);
  const std::optional<std::string> text = engine::files::ReadText(path);
  BaseStats stats;
  return text && engine::json::Read(*text, stats, path, engine::Assets::Current().unknownKeys());
}

template <class T>
Reader Record(std::string pattern, std::string type) {
  return {std::move(pattern), std::move(type),
          [](const std::string& name) { return engine::GetAsset<T>(name) != nullptr; }};
}

template <class T>
Reader EnemyRecord() {
  return Record<T>("data/enemies/*/" + std::string(T::kFile) + ".json", std::string(T::kFile));
}

// The first pattern a file matches names its reader; a new kind of data file needs a line here.
const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"data/dungeon/*_walk.json", "SimpleRandomWalkSO",
       [](const std::string& name) { return SimpleRandomWalkSO::Load(engine::files::AssetPath(name)) != nullptr; }},
      {"data/dungeon/depths.json", "DepthBands",
       [](const std::string& name) { return DepthBands::Load(engine::files::AssetPath(name)) != nullptr; }},
      Record<EliteShare>("data/dungeon/elites.json", "EliteShare"),
      Record<BossFloorData>("data/dungeon/bosses.json", "BossFloorData"),
      {"data/dungeon/tiles*.json", "DungeonTileSet",
       [](const std::string& name) { return DungeonTileSet::Load(engine::files::AssetPath(name)) != nullptr; }},
      {"data/economy/hub_characters.json", "HubLayout",
       [](const std::string& name) { return !engine::GetAsset<HubLayout>(name)->characters.empty(); }},
      Record<EliteData>("data/enemies/elite.json", "EliteData"),
      Record<D_BossVolley>("data/enemies/*/D_BossVolley.json", "D_BossVolley"),
      {"data/enemies/*/BaseStats.json", "BaseStats", ReadStats},
      EnemyRecord<D_Entiry>(),
      EnemyRecord<D_IdleState>(),
      EnemyRecord<D_MoveState>(),
      EnemyRecord<D_PlayerDetected>(),
      EnemyRecord<D_LookForPlayer>(),
      EnemyRecord<D_ChargeState>(),
      EnemyRecord<D_MeleeAttack>(),
      EnemyRecord<D_RangeAttackState>(),
      EnemyRecord<D_StunState>(),
      EnemyRecord<D_DodgeState>(),
      EnemyRecord<D_DeadState>(),
      {"data/input/bindings.json", "ActionMap",
       [](const std::string& name) {
         return engine::ActionMap().LoadFile(name, engine::Assets::Current().unknownKeys());
       }},
      Record<PlayerData>("data/player/PlayerData.json", "PlayerData"),
      {"data/player/player_stats.json", "BaseStats", ReadStats},
      {"data/training/dummy_stats.json", "BaseStats", ReadStats},
      {"data/props/*_furnishing.json", "FurnishingConfig",
       [](const std::string& name) { return !FurnishingConfig::Load(engine::files::AssetPath(name))->props.empty(); }},
      {"data/props/*.json", "Prop",
       [](const std::string& name) { return Prop::Load(engine::files::AssetPath(name)) != nullptr; }},
      Record<SandboxTuning>("data/sandbox_tuning.json", "SandboxTuning"),
      {"data/weapons/*.json", "WeaponDataSO",
       [](const std::string& name) { return WeaponDataSO::Load(Stem(name)) != nullptr; }},
  };
  return readers;
}

const Reader* ReaderOf(const std::string& name) {
  for (const Reader& r : Readers())
    if (fnmatch(r.pattern.c_str(), name.c_str(), FNM_PATHNAME) == 0) return &r;
  return nullptr;
}

// What a reader logged while it read, errors and warnings alike.
std::vector<std::string> Complaints(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.lines())
    if (line.level != engine::LogLevel::Info) out.push_back(line.text);
  return out;
}

std::vector<std::string> ShippedDataFiles() {
  std::vector<std::string> names;
  const fs::path root = engine::files::AssetFolder();
  for (const auto& entry : fs::recursive_directory_iterator(root / "data"))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

class DataFilesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Assets::Current().SetUnknownKeys(UnknownKeys::kRefuse);
  }
};

TEST_F(DataFilesTest, EveryShippedDataFileReadsStrictlyWithItsType) {
  const std::vector<std::string> names = ShippedDataFiles();
  ASSERT_GT(names.size(), 50u);
  for (const std::string& name : names) {
    const Reader* reader = ReaderOf(name);
    if (!reader) {
      ADD_FAILURE() << name << " has no reader in this test's table: add the pattern and the type that reads it";
      continue;
    }
    engine::Assets::Current().Clear();  // a furnishing reads its props again, strictly
    engine::LogCapture log;
    const bool read = reader->read(name);
    const std::vector<std::string> complaints = Complaints(log);
    EXPECT_TRUE(read && complaints.empty())
        << name << " (" << reader->type << "): " << (complaints.empty() ? "not read" : complaints.front());
  }
}

// A shipped file with one key renamed, in each style of reader: the strict read fails naming the file and the key,
// while the game reads on with one warning naming them and the other values kept.
TEST_F(DataFilesTest, ARenamedKeyIsCaughtWithTheFileAndTheKeyNamed) {
  struct Case {
    const char* file;
    const char* from;  // a key as the file has it
    const char* to;    // the rename
    const char* key;   // the unknown key as the error names it
  };
  const Case cases[] = {
      {"data/enemies/charger/D_Entiry.json", "\"minChekcPlayerRange\"", "\"minCheckPlayerRange\"",
       "minCheckPlayerRange"},
      {"data/enemies/caster/D_RangeAttackState.json", "\"x\"", "\"X\"", "knockbackAngle.X"},
      {"data/weapons/sword.json", "\"Amount\"", "\"amount\"", "AttackData[0].amount"},
      {"data/props/crate.json", "\"isCol\"", "\"IsCol\"", "IsCol"},
      {"data/dungeon/room_walk.json", "\"walkLength\"", "\"walkLenght\"", "walkLenght"},
      {"data/dungeon/tiles.json", "\"color\"", "\"colour\"", "corridorTile[0].colour"},
      {"data/props/loop_furnishing.json", "\"roomEnemiesCount\"", "\"roomEnemyCount\"", "roomEnemyCount"},
      {"data/dungeon/depths.json", "\"weight\"", "\"wieght\"", "bands[0].walks[0].wieght"},
      {"data/economy/hub_characters.json", "\"NpcConsume\"", "\"npcConsume\"", "characters[0].npcConsume"},
      {"data/input/bindings.json", "\"deadzone\"", "\"deadZone\"", "actions[0].bindings[2].deadZone"},
      {"data/enemies/guard/BaseStats.json", "\"currentValue\"", "\"curentValue\"",
       "<BaseAttribute>k__BackingField[0].curentValue"},
  };
  const std::string shipped = engine::files::AssetFolder();
  const fs::path folder = dataFolder() + "/assets";
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    const fs::path to = folder / fs::relative(entry.path(), shipped);
    if (entry.is_directory())
      fs::create_directories(to);
    else
      fs::create_symlink(entry.path(), to);
  }
  engine::files::SetAssetFolder(folder.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = folder / c.file;
    std::string text = engine::files::ReadText(fs::read_symlink(path).string()).value();
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    std::string renamed = text;
    for (std::size_t i = renamed.find(c.from); i != std::string::npos; i = renamed.find(c.from, i + 1))
      renamed.replace(i, std::string_view(c.from).size(), c.to);
    fs::remove(path);
    std::ofstream(path) << renamed;
    const Reader* reader = ReaderOf(c.file);
    ASSERT_NE(reader, nullptr);

    engine::Assets::Current().Clear();
    engine::Assets::Current().SetUnknownKeys(UnknownKeys::kRefuse);
    {
      engine::LogCapture log;
      reader->read(c.file);
      const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
      ASSERT_FALSE(errors.empty());
      EXPECT_NE(errors.front().find(c.file), std::string::npos) << errors.front();
      EXPECT_NE(errors.front().find(std::string("\"") + c.key + "\""), std::string::npos) << errors.front();
      EXPECT_NE(errors.front().find("unknown key"), std::string::npos) << errors.front();
    }
    engine::Assets::Current().Clear();
    engine::Assets::Current().SetUnknownKeys(UnknownKeys::kWarn);
    {
      engine::LogCapture log;
      EXPECT_TRUE(reader->read(c.file));
      EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
      const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
      ASSERT_FALSE(warnings.empty());
      EXPECT_NE(warnings.front().find(c.file), std::string::npos) << warnings.front();
      EXPECT_NE(warnings.front().find(std::string("unknown key \"") + c.key + "\""), std::string::npos)
          << warnings.front();
    }
    fs::remove(path);
    fs::create_symlink(fs::path(shipped) / c.file, path);
  }
  engine::files::SetAssetFolder("");
}

}  // namespace
