// A save process killed at random moments: every save file is always a whole text the game wrote, never older
// than before the kill, and the temporary files the kills leave are gone after the next start.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "engine/files.h"
#include "engine/json_record.h"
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

// Each generation of the four records carries its number, so a file tells which save it holds.
[[noreturn]] void WriteForever(const std::string& folder, long firstGeneration, const std::string& playerText) {
  files::SetDataFolder(folder);  // its first use in this process clears what an earlier kill left
  BaseStats stats;
  stats.ReadSave(playerText, "player_stats.json");
  DidDelAtt floor;
  DeathAtt death;
  AgreePrivacyAtt privacy;
  for (long g = firstGeneration;; ++g) {
    floor.floorNum = {static_cast<float>(g)};
    save_files::Write(save_files::kFloorData, floor);
    death.aliveNum = {static_cast<float>(g)};
    death.isAlive = g % 2 == 0;
    save_files::Write(save_files::kDeathData, death);
    stats.BaseAttribute.at(0).AddValue = static_cast<int>(g);
    save_files::Write(save_files::kPlayerData, stats);
    privacy.isAgree = g % 2 == 1;
    save_files::Write(save_files::kPrivacyData, privacy);
  }
}

// The generation a whole, game-written save text holds; -1 when the text is not exactly one the game writes.
template <class T, class Generation>
long GenerationOf(const std::string& text, Generation generation) {
  T record;
  engine::LogCapture quiet;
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

  pid_t Start(long firstGeneration, const std::string& playerText) {
    const pid_t pid = fork();
    if (pid == 0) WriteForever(Folder(), firstGeneration, playerText);
    return pid;
  }

  // Checks one file after a kill; `last` is the generation it held before. Returns false when it is broken.
  template <class T, class Generation>
  bool CheckFile(std::string_view name, long& last, Generation generation) {
    const std::string path = files::Join(Folder(), name);
    if (!fs::exists(path)) {
      EXPECT_EQ(last, -1) << name << " vanished after it had been saved";
      return last == -1;
    }
    const long g = GenerationOf<T>(files::ReadText(path).value_or(""), generation);
    EXPECT_GE(g, 0) << name << " is not a whole save text";
    EXPECT_GE(g, last) << name << " went back to an older save";
    if (g < 0 || g < last) return false;
    last = g;
    return true;
  }
};

TEST_F(KillDuringSaveTest, EverySaveIsTheOldOrTheNewTextAndTheNextStartClearsTemporaryFiles) {
  fs::create_directories(Folder());
  const std::string playerText = files::ReadText(files::AssetPath("data/player/player_stats.json")).value();
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> wait(0, 40000);  // microseconds: a writer saves all four in a few ms

  std::map<std::string_view, long> last{{save_files::kFloorData, -1},
                                        {save_files::kDeathData, -1},
                                        {save_files::kPlayerData, -1},
                                        {save_files::kPrivacyData, -1}};
  const int kills = KillCount();
  int killsLeavingTemporaries = 0, broken = 0;
  for (int round = 0; round < kills; ++round) {
    const pid_t writer = Start(1 + round * 1'000'000L, playerText);
    ASSERT_GT(writer, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    killsLeavingTemporaries += TemporaryFiles() > 0;
    broken += !CheckFile<DidDelAtt>(save_files::kFloorData, last[save_files::kFloorData],
                                    [](const DidDelAtt& r) { return static_cast<long>(r.floorNum.at(0)); });
    broken += !CheckFile<DeathAtt>(save_files::kDeathData, last[save_files::kDeathData],
                                   [](const DeathAtt& r) { return static_cast<long>(r.aliveNum.at(0)); });
    broken += !CheckFile<BaseStats>(save_files::kPlayerData, last[save_files::kPlayerData], [](const BaseStats& r) {
      return static_cast<long>(r.BaseAttribute.at(0).AddValue);
    });
    // Consent carries no generation: it only has to be whole.
    broken += !CheckFile<AgreePrivacyAtt>(save_files::kPrivacyData, last[save_files::kPrivacyData],
                                          [](const AgreePrivacyAtt&) { return 0L; });
  }

  // The next start: a process that only opens the data folder.
  const pid_t next = fork();
  if (next == 0) {
    files::SetDataFolder(Folder());
    files::DataFolder();
    _exit(0);
  }
  int status = 0;
  waitpid(next, &status, 0);
  EXPECT_EQ(TemporaryFiles(), 0) << "the next start left temporary files behind";
  EXPECT_EQ(broken, 0);
  EXPECT_GT(last[save_files::kPlayerData], 0) << "no save completed at all; the kills came too early";
  // The saves this run wrote seed the save-file fuzzer's corpus (fuzz/corpus/save_records).
  if (const char* seeds = std::getenv("VELLMORA_SAVE_SEEDS"))
    for (const auto& [name, generation] : last)
      if (generation >= 0)
        fs::copy_file(files::Join(Folder(), name), files::Join(seeds, name), fs::copy_options::overwrite_existing);
  std::printf(
      "%d kills during saving: %d left temporary files (all removed at the next start), %d broken or lost saves\n",
      kills, killsLeavingTemporaries, broken);
}

}  // namespace
