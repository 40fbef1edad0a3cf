// The autoplay bot and recorded runs: the bot plays the real game through its input, its figures add up to what
// the saves hold, and a recorded run played back ends where it ended.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay_bot.h"
#include "app/autoplay_map.h"
#include "app/program_run.h"
#include "app/scratch_folder.h"
#include "core/base_stats.h"
#include "core/core_stats.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/platform/ad_service.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using program_run::Outcome;
using program_run::Slurp;

std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

class AutoplayProgram : public program_run::InFolder {
 protected:
  AutoplayProgram() : InFolder("vellmora_autoplay_") {}
  /// vellmora-sim with `args`, headless, in the test's folder.
  Outcome Sim(const std::string& args) {
    return program_run::Shell(folder, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                              "'" + std::string(VELLMORA_SIM) + "' " + args);
  }
};

float SavedGold(const fs::path& dataFolder) {
  const json save = json::parse(Slurp(dataFolder / "playerData.json"));
  return save.at("<ItemAttribute>k__BackingField").at(attr::kGold).at("currentValue").get<float>();
}

}  // namespace

// ---- the path search

TEST(WalkMap, GoesRoundWallsWithoutCuttingCornersAndSaysWhenThereIsNoWay) {
  // A 5x5 room with a wall across its middle row, open only at its right end:
  //   y=4 .....
  //   y=2 ####.     the only way from the bottom to the top is through (4, 2)
  //   y=0 .....
  std::vector<glm::ivec2> cells;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if (y != 2 || x == 4) cells.push_back({x, y});
  WalkMap map = WalkMap::FromCells(cells);
  const auto path = map.Path({0, 0}, {0, 4});
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), glm::ivec2(0, 0));
  EXPECT_EQ(path.back(), glm::ivec2(0, 4));
  EXPECT_NE(std::find(path.begin(), path.end(), glm::ivec2(4, 2)), path.end());
  for (std::size_t i = 1; i < path.size(); ++i) {
    const glm::ivec2 a = path[i - 1], b = path[i];
    EXPECT_TRUE(map.Walkable(b));
    EXPECT_LE(std::abs(b.x - a.x), 1);
    EXPECT_LE(std::abs(b.y - a.y), 1);
    // A diagonal step needs both cells beside it open, or the body would catch on the corner.
    if (a.x != b.x && a.y != b.y) {
      EXPECT_TRUE(map.Walkable({b.x, a.y}) && map.Walkable({a.x, b.y}));
    }
  }
  // Closing the gap leaves no way; reopening brings it back.
  map.Close({4, 2});
  EXPECT_TRUE(map.Path({0, 0}, {0, 4}).empty());
  EXPECT_TRUE(map.Path({0, 0}, {7, 7}).empty());
  map.Reopen();
  EXPECT_FALSE(map.Path({0, 0}, {0, 4}).empty());
  EXPECT_EQ(map.NearestWalkable({2, 2}), glm::ivec2(2, 1));
}

// ---- the bot in this process

class AutoplayBotTest : public testing_support::EngineTest {
 protected:
  /// Plays from a new game until `floors` trips are done or `frames` have run.
  std::vector<FloorRecord> Play(int floors, int frames, const char* scene = "Home") {
    UseSaves();
    engine::Engine& e = engine::Engine::Get();
    EXPECT_TRUE(e.LoadSceneNow(scene));
    std::vector<FloorRecord> records;
    AutoplayBot bot;
    bot.onFloor = [&](const FloorRecord& r) { records.push_back(r); };
    for (int i = 0; i < frames && static_cast<int>(records.size()) < floors; ++i) {
      bot.Act();
      e.RunFrame();
      bot.Observe();
    }
    bot.LetGo();
    return records;
  }
  void UseSaves() {
    // The saves are synced on every write; in memory the run takes a fraction of the time.
    engine::files::SetDataFolder(saves_.path.string());
  }

 private:
  ScratchFolder saves_{"vellmora-bot-test"};
};

TEST_F(AutoplayBotTest, ClearsAShortRunOfTheRealGameFromANewGame) {
  // Seeded and started as `vellmora-sim play --seed 1` starts, so this is that program's run.
  engine::Random::Seed(1);
  engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::LogCapture log;
  const auto records = Play(3, 3 * 300 * 60);
  ASSERT_EQ(records.size(), 3u);
  int exits = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const FloorRecord& r = records[i];
    SCOPED_TRACE(r.JsonLine(1));
    EXPECT_EQ(r.floor, static_cast<int>(i) + 1);
    EXPECT_TRUE(r.outcome == "exit" || r.outcome == "death" || r.outcome == "timeout");
    EXPECT_GT(r.time, 0.0f);
    // At most the countdown: 300 ticks, each on the first frame at or after its second, so up to a frame late.
    EXPECT_LT(r.time, 300.0f * (1.0f + 1.0f / 60.0f) + 1.0f);
    // A death ends the trip lying in the hub, and it ends standing again: revived once.
    EXPECT_EQ(r.revives, r.outcome == "death" ? 1 : 0);
    if (r.outcome == "death") {
      EXPECT_EQ(r.deaths, 1);
    }
    exits += r.outcome == "exit";
    EXPECT_EQ(r.JsonLine(1).find("boss"), std::string::npos) << "no boss before the fifth floor";
    // A trip after the stairs goes down one floor deeper.
    if (i > 0) {
      EXPECT_EQ(r.level, records[i - 1].level + (records[i - 1].outcome == "exit" ? 1.0f : 0.0f));
    }
  }
  // The run reaches the stairs, and on the way the bot fights.
  EXPECT_GE(exits, 1);
  int kills = 0;
  for (const FloorRecord& r : records) kills += r.kills;
  EXPECT_GT(kills, 0);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(AutoplayBotTest, FightsTheBossOfAFifthFloorTakesTheFirstRewardAndGoesOn) {
  engine::Random::Seed(5);
  engine::Engine& e = engine::Engine::Get();
  UseSaves();
  ASSERT_TRUE(e.LoadSceneNow("Home"));
  e.RunFrame();
  // A strong player, so that the fight is the bot's to win and the test is about what comes after.
  BaseStats& stats = *engine::FindWithTag("GameData")->GetComponent<BaseStats>();
  stats.Attribute(attr::kItem, attr::kFloor).ChangeCurrent(5.0f);
  stats.Attribute(attr::kBase, attr::kHP).ChangeCurrentAndMax(5000.0f);
  stats.Attribute(attr::kBase, attr::kAttack).ChangeCurrentAndMax(300.0f);
  engine::FindWithTag("data")->GetComponent<DataSaveManager>()->SavePlayerData();
  const auto records = Play(1, 300 * 60);
  ASSERT_EQ(records.size(), 1u);
  const FloorRecord& r = records.front();
  EXPECT_EQ(r.level, 5.0f);
  EXPECT_EQ(r.boss, "killed");
  EXPECT_EQ(r.reward, 1);
  EXPECT_EQ(r.outcome, "exit") << "the stairs open once the boss is down";
  EXPECT_NE(r.JsonLine(5).find(R"(, "boss": "killed", "reward": 1})"), std::string::npos) << r.JsonLine(5);
}

TEST_F(AutoplayBotTest, SpendsGoldWithTheHubCharactersByPressingInteract) {
  engine::Engine& e = engine::Engine::Get();
  ASSERT_TRUE(e.LoadSceneNow("Home"));
  e.RunFrame();
  engine::GameObject* data = engine::FindWithTag("GameData");
  ASSERT_NE(data, nullptr);
  BaseStats* stats = data->GetComponent<BaseStats>();
  ASSERT_NE(stats, nullptr);
  CoreStats& gold = stats->Attribute(attr::kItem, attr::kGold);
  gold.MaxValue = std::max(gold.MaxValue, 500.0f);
  gold.SetCurrentValue(500.0f);
  // Which trainers stand in the hub is the spawner's draw; the bot trains with whichever it finds.
  auto trained = [&] {
    float sum = 0.0f;
    for (const int a : {attr::kAttack, attr::kHP, attr::kDefence, attr::kHPRegen, attr::kMoveSpeed})
      sum += stats->Attribute(attr::kBase, a).MaxValue;
    return sum;
  };
  const float before = trained();
  AutoplayBot bot;
  float spent = 0.0f, gained = 0.0f;
  // Shopping done, the bot takes the stairs; what it bought is read before the hub goes.
  for (int i = 0; i < 60 * 60 && e.activeSceneName() == "Home" && !e.hasPendingSceneLoad(); ++i) {
    bot.Act();
    e.RunFrame();
    bot.Observe();
    if (e.activeSceneName() == "Home") {
      spent = 500.0f - gold.CurrentValue();
      gained = trained() - before;
    }
  }
  bot.LetGo();
  EXPECT_GT(spent, 0.0f);
  EXPECT_GT(gained, 0.0f);
}

TEST_F(AutoplayBotTest, WithoutAFreeReviveWatchesTheRewardVideoToStandUp) {
  // Lying dead in the hub with the floor's free revive used up.
  engine::files::WriteText(engine::files::DataPath("playerDeathData.json"),
                           "{\n    \"aliveNum\": [\n        0.0\n    ],\n    \"isAlive\": false\n}\n");
  engine::Engine& e = engine::Engine::Get();
  ASSERT_TRUE(e.LoadSceneNow("Home"));
  AutoplayBot bot;
  bool sawVideo = false;
  const DeathAtt* death = nullptr;
  for (int i = 0; i < 30 * 60; ++i) {
    bot.Act();
    e.RunFrame();
    bot.Observe();
    sawVideo = sawVideo || engine::ads::AdOnScreen();
    engine::GameObject* data = engine::FindWithTag("data");
    death = data ? data->GetComponent<DeathAtt>() : nullptr;
    if (death && death->isAlive) break;
  }
  bot.LetGo();
  ASSERT_NE(death, nullptr);
  EXPECT_TRUE(death->isAlive);
  EXPECT_TRUE(sawVideo);
  EXPECT_EQ(death->aliveNum.at(0), 0.0f);  // the video leaves the free revive as it was
}

TEST_F(AutoplayBotTest, LowOnHealthDrinksAPotionByClickingItOnTheItemBar) {
  engine::Engine& e = engine::Engine::Get();
  ASSERT_TRUE(e.LoadSceneNow("Loop"));
  AutoplayBot bot;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      bot.Act();
      e.RunFrame();
      bot.Observe();
    }
  };
  frames(60);
  engine::GameObject* data = engine::FindWithTag("GameData");
  ASSERT_NE(data, nullptr);
  BaseStats* stats = data->GetComponent<BaseStats>();
  CoreStats& potions = stats->Attribute(attr::kItem, attr::kSmallHPPotion);
  potions.MaxValue = std::max(potions.MaxValue, 2.0f);
  potions.SetCurrentValue(2.0f);
  CoreStats& hp = stats->Attribute(attr::kBase, attr::kHP);
  hp.SetCurrentValue(hp.MaxValue * 0.2f);
  const float low = hp.CurrentValue();
  // The bot looks at the floor once it is furnished, and drinks at once.
  frames(3 * 60);
  bot.LetGo();
  EXPECT_EQ(potions.CurrentValue(), 1.0f);
  EXPECT_GT(hp.CurrentValue(), low);
}

// ---- the programs

TEST_F(AutoplayProgram, TheSameSeedPrintsTheSameLinesAlsoFromParallelRuns) {
  const Outcome first = Sim("play --seed 4 --floors 1");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].at("seed"), 4);
  EXPECT_EQ(lines[0].at("floor"), 1);
  for (const char* member :
       {"time", "damageTaken", "damageDealt", "kills", "goldEarned", "goldSpent", "deaths", "revives"})
    EXPECT_TRUE(lines[0].contains(member)) << member;
  EXPECT_EQ(Sim("play --seed 4 --floors 1").out, first.out);

  const Outcome five = Sim("play --seed 5 --floors 1");
  ASSERT_EQ(five.status, 0) << five.err;
  // Two processes at once; the lines come back in seed order whichever finishes first.
  const Outcome both = Sim("play --seed 4 --seeds 2 --jobs 2 --floors 1");
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out, first.out + five.out);
}

TEST_F(AutoplayProgram, GoldEarnedLessSpentAndLostIsWhatTheSaveGained) {
  const ScratchFolder saves("vellmora-gold-test");
  const Outcome run = Sim("play --seed 2 --floors 4 --data-dir '" + saves.path.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  float earned = 0.0f, spent = 0.0f, lost = 0.0f;
  for (const json& line : Lines(run.out)) {
    earned += line.at("goldEarned").get<float>();
    spent += line.at("goldSpent").get<float>();
    lost += line.at("goldLost").get<float>();
  }
  // Seed 2 finds gold and spends some of it in the hub.
  EXPECT_GT(earned, 0.0f);
  EXPECT_GT(spent, 0.0f);
  // A new game starts from nothing, and the saves began with nothing.
  EXPECT_FLOAT_EQ(earned - spent - lost, SavedGold(saves.path));
}

TEST_F(AutoplayProgram, ARecordedRunPlaysBackToTheSameEndAndAnAlteredOneDoesNot) {
  const Outcome played = Sim("play --seed 2 --floors 1 --record run.json");
  ASSERT_EQ(played.status, 0) << played.err;
  const Outcome replayed = Sim("--replay run.json --dump-state end.json");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("same_end=yes"), std::string::npos) << replayed.out;
  json record = json::parse(Slurp(folder / "run.json"));
  const json end = json::parse(Slurp(folder / "end.json"));
  EXPECT_EQ(end, record.at("end"));
  EXPECT_EQ(end.at("scene"), "Home");
  ASSERT_GT(record.at("events").size(), 100u);

  // The same run without its attacks goes otherwise, and the replay says so.
  json& events = record["events"];
  const std::size_t all = events.size();
  json kept = json::array();
  for (const json& e : events)
    if (!(e.value("type", "") == "key" && e.value("key", 0) == 'j')) kept.push_back(e);
  ASSERT_LT(kept.size(), all);
  events = kept;
  std::ofstream(folder / "altered.json") << record.dump();
  const Outcome altered = Sim("--replay altered.json");
  EXPECT_EQ(altered.status, 1);
  EXPECT_NE(altered.err.find("the replay ended in another state than the recorded run"), std::string::npos)
      << altered.err;

  std::ofstream(folder / "broken.json") << "{\"seed\": 1}";
  const Outcome broken = Sim("--replay broken.json");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("is no recorded run"), std::string::npos) << broken.err;
}
