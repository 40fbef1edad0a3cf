// A saving process killed at random moments, and killed between the files of one save: the four save files are
// always whole texts the game wrote, never older than before the kill, and after the next start they all hold the
// same moment; the temporary files the kills leave are gone after that start.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "engine/object/api.h"
#include "engine/data/file_set.h"
#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "shell/agree_privacy_att.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"
#include "shell/save_files.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace files = engine::files;

// CI runs a few dozen kills; VELLMORA_KILL_COUNT=1000 runs the full count by hand.
int KillCount() {
  const char* count = std::getenv("VELLMORA_KILL_COUNT");
  return count && std::atoi(count) > 0 ? std::atoi(count) : 40;
}

// Saves the four records on every frame, as the game saves: each frame's saves are one moment. Each generation
// carries its number, so a file tells which moment it holds.
class GenerationSaver : public engine::Component {
 public:
  long generation = 0;
  BaseStats stats;
  void Update() override {
    DidDelAtt floor;
    floor.floorNum = {static_cast<float>(generation)};
    save_files::Write(save_files::kFloorData, floor);
    DeathAtt death;
    death.aliveNum = {static_cast<float>(generation)};
    death.isAlive = generation % 2 == 0;
    save_files::Write(save_files::kDeathData, death);
    stats.BaseAttribute.at(0).AddValue = static_cast<int>(generation);
    save_files::Write(save_files::kPlayerData, stats);
    AgreePrivacyAtt privacy;
    privacy.isAgree = generation % 2 == 1;
    save_files::Write(save_files::kPrivacyData, privacy);
    ++generation;
  }
};

// Runs frames that save generation after generation; `killAtRename` > 0 dies at that rename of the first frame.
[[noreturn]] void SaveForever(const std::string& folder, long firstGeneration, const std::string& playerText,
                              int killAtRename) {
  files::SetDataFolder(folder);
  files::ClearInterruptedSaves(folder);  // what a start does first (a fork inherits the parent's first use)
  engine::Engine& eng = engine::Engine::Reset();
  auto* saver = engine::CreateGameObject("saver")->AddComponent<GenerationSaver>();
  saver->stats.ReadSave(playerText, "player_stats.json");
  saver->generation = firstGeneration;
  files::KillAtRename(killAtRename);
  for (;;) eng.RunFrame();
}

// The generation a whole, game-written save text holds; -1 when the text is not exactly one the game writes.
template <class T, class Generation>
long GenerationOf(const fs::path& path, Generation generation) {
  T record;
  engine::LogCapture quiet;
  const std::string text = files::ReadText(path.string()).value_or("");
  if (!engine::json::Read(text, record, "save") || engine::json::Write(record) != text) return -1;
  return generation(record);
}

class KillDuringSaveTest : public testing_support::EngineTest {
 protected:
  // A folder this process never saves into, so each writer's first use of it is a fresh start.
  std::string Folder() const { return dataFolder() + "/killed"; }

  int TemporaryFiles() const {
    int count = 0;
    for (const auto& e : fs::directory_iterator(Folder()))
      count += files::IsTemporaryName(e.path().filename().string());
    return count;
  }

  // Forks a writer and waits until it has died (killed from here after `waitMicroseconds`, or by its own
  // simulated kill).
  void RunAndKill(long firstGeneration, int killAtRename, int waitMicroseconds) {
    const pid_t writer = fork();
    if (writer == 0) SaveForever(Folder(), firstGeneration, playerText_, killAtRename);
    ASSERT_GT(writer, 0);
    if (killAtRename == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds));
      kill(writer, SIGKILL);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer was meant to be killed";
  }

  // The next start: a process that only opens the data folder.
  void NextStart() {
    const pid_t next = fork();
    if (next == 0) {
      files::SetDataFolder(Folder());
      files::ClearInterruptedSaves(Folder());
      _exit(0);
    }
    int status = 0;
    waitpid(next, &status, 0);
  }

  // The moment the four files hold after a start, or -1 (with a failure) when they are broken or disagree.
  long AgreedGeneration() {
    const fs::path folder = Folder();
    if (!fs::exists(folder / "playerFloorData.json")) {
      for (const char* name : {"playerDeathData.json", "playerData.json", "playerPrivacyData.json"})
        EXPECT_FALSE(fs::exists(folder / name)) << name << " was saved without the others";
      return -1;
    }
    const long floor = GenerationOf<DidDelAtt>(folder / "playerFloorData.json",
                                               [](const DidDelAtt& r) { return static_cast<long>(r.floorNum.at(0)); });
    const long death = GenerationOf<DeathAtt>(folder / "playerDeathData.json",
                                              [](const DeathAtt& r) { return static_cast<long>(r.aliveNum.at(0)); });
    const long player = GenerationOf<BaseStats>(folder / "playerData.json", [](const BaseStats& r) {
      return static_cast<long>(r.BaseAttribute.at(0).AddValue);
    });
    const long privacy = GenerationOf<AgreePrivacyAtt>(folder / "playerPrivacyData.json",
                                                       [](const AgreePrivacyAtt& r) { return r.isAgree ? 1L : 0L; });
    EXPECT_GE(floor, 0) << "the best floor is not a whole save text";
    EXPECT_EQ(death, floor) << "the revive record is of another moment than the best floor";
    EXPECT_EQ(player, floor) << "the attributes are of another moment than the best floor";
    EXPECT_EQ(privacy, floor % 2) << "the consent is of another moment than the best floor";
    return floor >= 0 && death == floor && player == floor && privacy == floor % 2 ? floor : -2;
  }

  void SetUp() override {
    EngineTest::SetUp();
    fs::create_directories(Folder());
    playerText_ = files::ReadText(files::AssetPath("data/player/player_stats.json")).value();
  }

  std::string playerText_;
};

TEST_F(KillDuringSaveTest, AfterAKillAtAnyMomentTheNextStartFindsTheFourFilesOfOneSave) {
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> wait(0, 40000);  // microseconds: a writer saves a moment in a few ms
  const int kills = KillCount();
  long last = -1;
  int killsLeavingTemporaries = 0, broken = 0;
  for (int round = 0; round < kills; ++round) {
    RunAndKill(1 + round * 10'000L, 0, wait(rng));  // whole floats in a float record: below 2^24
    killsLeavingTemporaries += TemporaryFiles() > 0;
    NextStart();
    const long g = AgreedGeneration();
    EXPECT_GE(g, last) << "the saves went back to an older moment";
    broken += g == -2 || g < last;
    last = std::max(last, g);
    EXPECT_EQ(TemporaryFiles(), 0) << "the next start left temporary files behind";
  }
  EXPECT_EQ(broken, 0);
  EXPECT_GT(last, 0) << "no save completed at all; the kills came too early";
  // The saves this run wrote seed the save-file fuzzer's corpus (fuzz/corpus/save_records).
  if (const char* seeds = std::getenv("VELLMORA_SAVE_SEEDS"))
    for (const char* name :
         {"playerFloorData.json", "playerDeathData.json", "playerData.json", "playerPrivacyData.json"})
      fs::copy_file(fs::path(Folder()) / name, fs::path(seeds) / name, fs::copy_options::overwrite_existing);
  std::printf(
      "%d kills during saving: %d left temporary files (all removed at the next start), %d broken, lost or "
      "disagreeing saves\n",
      kills, killsLeavingTemporaries, broken);
}

TEST_F(KillDuringSaveTest, AKillBetweenTheFilesOfOneSaveIsFinishedOrUndoneWhole) {
  // A moment of four files takes five renames: the journal first, then the four saves. Killed before the
  // journal's, the start finds the moment before; killed after it, the start finishes the renames.
  struct Case {
    int killAtRename;
    bool finished;
  };
  for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.killAtRename);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    {
      // Generation 10 saved whole by a frame of this process.
      files::SetDataFolder(Folder());
      auto* saver = engine::CreateGameObject("saver")->AddComponent<GenerationSaver>();
      saver->stats.ReadSave(playerText_, "player_stats.json");
      saver->generation = 10;
      eng().RunFrame();
      engine::Destroy(&saver->gameObject());
      eng().RunFrame();
      files::SetDataFolder(dataFolder());
    }
    ASSERT_EQ(AgreedGeneration(), 10);
    // The writer saves generation 11 whole in its first frame (five renames), then dies in the renames of 12.
    RunAndKill(11, 5 + c.killAtRename, 0);
    NextStart();
    EXPECT_EQ(AgreedGeneration(), c.finished ? 12 : 11);
    EXPECT_EQ(TemporaryFiles(), 0);
    EXPECT_FALSE(fs::exists(fs::path(Folder()) / "saves.journal"));
  }
}

}  // namespace
