// What the dungeon holds besides its enemies: elites from the third floor on, chests in its rooms that open once
// with the hub's keys, and the keys and gold the elites leave behind.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "core/death.h"
#include "core/scene_records.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/loop_floor.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "economy/item.h"
#include "economy/item_manager.h"
#include "economy/money.h"
#include "economy/npc.h"
#include "economy/npc_kind.h"
#include "enemies/elite.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_service.h"
#include "engine/ui/text.h"
#include "shell/data_save_manager.h"
#include "support/engine_fixture.h"

namespace {

/// One placed enemy of a furnished floor.
struct Placed {
  // The object's name, which the tests use to match enemies of the same kind.
  std::string kind;
  glm::vec2 at{0.0f};
  bool elite = false;
  bool auraShown = false;
  // Current values as read right after furnishing, before any fight.
  float hp = 0.0f, attack = 0.0f, poise = 0.0f;
};

/// What a furnished floor holds.
struct Furnished {
  std::vector<Placed> enemies;
  std::vector<const engine::GameObject*> chests;
  // Chests whose cell belongs to the dungeon's path, the corridors. The tests expect none.
  int chestsOnThePath = 0;
};

// Offers two ways to a furnished floor. Furnish builds one from its parts without loading a scene,
// which is quick enough for many seeds, and returns plain values for statistics. LoadLoopOnFloor
// goes through the real scene and the save file, for tests that need the running game. The
// remaining helpers press the use key, count drops and take optional pictures.
class DungeonRewardsTest : public testing_support::EngineTest {
 protected:
  /// The "Loop" floor of `seed` furnished for floor value `floor`, with every firing of its events.
  static Furnished Furnish(std::uint64_t seed, float floor) {
    // Each call starts with a fresh engine on a fixed step, and the seed is set before anything is
    // created. That is what makes two calls with equal arguments comparable.
    engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    engine::Random::Seed(seed);
    DungeonObjects d = CreateDungeonObjects(DungeonTileSet::Load(DungeonDataPath("tiles.json")));
    LoopFloor::Configure(d);
    LoopFloor::AddWallColliders(d);
    engine::GameObject* player = engine::Instantiate("Player", {0.0f, 0.0f, 0.0f});
    d.generator->player = player;
    d.generator->changeScene = engine::CreateGameObject("Exit");
    // The floor value must be in the player's stats before the dungeon is generated and furnished,
    // and the player must exist before its stats can be reached.
    PlayerStats()->Attribute(attr::kItem, attr::kFloor).ChangeCurrentAndMax(floor);
    const FurnishingObjects f = CreateFurnishingObjects(d, *FurnishingConfig::Loop());
    d.generator->GenerateDungeon();
    // The props' event fires before and after the room extractor's, so the lists read below hold
    // the result of both rounds.
    f.props->RunEvent();
    d.roomDataExtractor->RunEvent();
    f.props->RunEvent();

    Furnished out;
    for (const auto& room : *d.dungeonData->Rooms) {
      for (const auto& ref : room->EnemiesInTheRoom) {
        engine::GameObject* e = ref.get();
        // A room's list may hold references to objects that are gone; those are passed over.
        if (!e) continue;
        // An enemy can carry the Elite component without being one, so the flag decides and not
        // the component's presence.
        const auto* elite = e->GetComponent<Elite>();
        const auto* stats = e->GetComponentInChildren<BaseStats>(true);
        const engine::Transform* aura = e->transform().Find("EliteAura");
        out.enemies.push_back({e->name(), glm::vec2(e->transform().position()), elite && elite->isElite,
                               aura && aura->gameObject().activeSelf(),
                               stats->Attribute(attr::kBase, attr::kHP).CurrentValue(),
                               stats->Attribute(attr::kBase, attr::kAttack).CurrentValue(),
                               stats->Attribute(attr::kBuff, attr::kPoise).CurrentValue()});
      }
      for (const auto& ref : room->PropObjectReferences)
        if (const engine::GameObject* p = ref.get())
          if (const Npc* npc = p->GetComponent<Npc>()) {
            out.chests.push_back(p);
            EXPECT_TRUE(npc->NpcFunctionNum == npc_kind::kItemChest || npc->NpcFunctionNum == npc_kind::kMedicineChest);
            EXPECT_FALSE(npc->isHomeNpc) << "a dungeon chest opens once";
            // Rounded down before the conversion, so a position left of or below the origin falls
            // into the right cell.
            const glm::ivec2 cell(glm::floor(glm::vec2(p->transform().position())));
            // Adds one when the cell is on the path and nothing otherwise.
            out.chestsOnThePath += d.dungeonData->Path->Contains(cell);
          }
    }
    return out;
  }

  // A full press and release. Without the release the key would still be held, and a later call
  // would not count as a new press.
  void PressE() {
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_e, true));
    eng().RunFrame();
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_e, false));
    eng().RunFrames(2);
  }
  // "gold" counts Money components and any other word counts Item components, in both cases on
  // active objects. Tests take the difference of two counts, since a floor may already hold some.
  static int Count(const char* what) {
    int n = 0;
    for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
      if (go->activeInHierarchy())
        n += std::string(what) == "gold" ? go->GetComponent<Money>() != nullptr : go->GetComponent<Item>() != nullptr;
    return n;
  }
  /// With VELLMORA_REWARD_SHOTS=<folder>, scenes are drawn off-screen and Shot writes what the player sees
  /// to <folder>/<name>.png, for a reviewer to look at.
  static const char* ShotFolder() { return std::getenv("VELLMORA_REWARD_SHOTS"); }
  static void DrawIfShooting() {
    if (ShotFolder()) {
      // A failed ASSERT in a helper returns from the helper alone; the calling test carries on.
      ASSERT_TRUE(engine::InstallOffscreenRenderer(1280, 720));
    }
  }
  static void Shot(const std::string& name) {
    if (ShotFolder()) {
      EXPECT_TRUE(engine::SaveScreenshot(std::string(ShotFolder()) + "/" + name + ".png")) << name;
    }
  }
  /// Loads "Loop" for floor value `floor` (saved first, as the way down does).
  void LoadLoopOnFloor(float floor) {
    // The first load is there to reach the stats and the save manager. The second builds the floor
    // from the value just saved.
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(2);
    PlayerStats()->Attribute(attr::kItem, attr::kFloor).ChangeCurrent(floor);
    engine::FindWithTag("data")->GetComponent<DataSaveManager>()->SavePlayerData();
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(3);
  }
};

TEST_F(DungeonRewardsTest, ElitesComeFromTheThirdFloorOnAndGrowInShareWithDepth) {
  engine::LogCapture log;
  std::map<float, int> elites, enemies;
  // Floors 0 to 2 must have no elites, 3 is the first that may, and 60 stands for great depth.
  // Eight seeds for each floor give enough enemies to measure a share.
  for (const float floor : {0.0f, 1.0f, 2.0f, 3.0f, 60.0f})
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      const Furnished f = Furnish(seed, floor);
      enemies[floor] += static_cast<int>(f.enemies.size());
      for (const Placed& e : f.enemies) {
        elites[floor] += e.elite;
        EXPECT_EQ(e.auraShown, e.elite) << "the aura marks elites and only them";
      }
    }
  for (const float floor : {0.0f, 1.0f, 2.0f}) {
    // Guards the zero below: no elites among a handful of enemies would prove little.
    EXPECT_GT(enemies[floor], 100) << floor;
    EXPECT_EQ(elites[floor], 0) << "floor " << floor;
  }
  const float shallow = static_cast<float>(elites[3.0f]) / static_cast<float>(enemies[3.0f]);
  const float deep = static_cast<float>(elites[60.0f]) / static_cast<float>(enemies[60.0f]);
  const auto rule = EliteShare::Shipped();
  EXPECT_GT(elites[3.0f], 0);
  // The share is a sample, so it is compared with the rule within a margin and not exactly.
  EXPECT_NEAR(shallow, rule->At(3.0f), 0.08f);
  EXPECT_NEAR(deep, rule->At(60.0f), 0.1f);
  EXPECT_GT(deep, shallow) << "the share grows with depth";
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST_F(DungeonRewardsTest, AFloorHasTheSameElitesEveryTimeItsSeedIsPlayed) {
  // The second call resets the engine, but the values compared here were copied into the results
  // and do not depend on the first scene.
  const Furnished a = Furnish(11, 20.0f), b = Furnish(11, 20.0f);
  ASSERT_EQ(a.enemies.size(), b.enemies.size());
  int elites = 0;
  for (std::size_t i = 0; i < a.enemies.size(); ++i) {
    EXPECT_EQ(a.enemies[i].kind, b.enemies[i].kind);
    EXPECT_EQ(a.enemies[i].at, b.enemies[i].at);
    EXPECT_EQ(a.enemies[i].elite, b.enemies[i].elite) << i;
    elites += a.enemies[i].elite;
  }
  // Without at least one elite the comparison above would hold even if elites were chosen
  // differently each time.
  EXPECT_GT(elites, 0);
}

TEST_F(DungeonRewardsTest, AnEliteIsItsKindWithMoreHealthAttackAndPoise) {
  const auto data = EliteData::Shipped();
  int compared = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const Furnished f = Furnish(seed, 30.0f);
    // Enemies of one kind on one floor start alike; an elite is the same one scaled.
    std::map<std::string, const Placed*> plain;
    // emplace keeps the first plain enemy of each kind as the yardstick. The pointers stay valid
    // because f.enemies is not changed afterwards.
    for (const Placed& e : f.enemies)
      if (!e.elite) plain.emplace(e.kind, &e);
    for (const Placed& e : f.enemies) {
      const auto it = plain.find(e.kind);
      // An elite whose kind has no plain enemy on this floor has nothing to be measured against
      // and is skipped.
      if (!e.elite || it == plain.end()) continue;
      ++compared;
      EXPECT_FLOAT_EQ(e.hp, it->second->hp * data->hpMultiplier) << e.kind;
      EXPECT_FLOAT_EQ(e.attack, it->second->attack * data->attackMultiplier) << e.kind;
      EXPECT_FLOAT_EQ(e.poise, it->second->poise * data->poiseMultiplier) << e.kind;
    }
  }
  // Makes sure the skipping did not leave the test with next to nothing compared.
  EXPECT_GE(compared, 3);
}

TEST_F(DungeonRewardsTest, ChestsStandInSomeRoomsOffTheCorridors) {
  int chests = 0, floorsWithChests = 0, onThePath = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const Furnished f = Furnish(seed, 5.0f);
    chests += static_cast<int>(f.chests.size());
    floorsWithChests += !f.chests.empty();
    onThePath += f.chestsOnThePath;
  }
  // Half of the twelve floors is the least accepted. The upper bound of 12 * 5 = 60 chests holds
  // for the sum, so a single floor may have more than five.
  EXPECT_GE(floorsWithChests, 6) << "most floors hold a chest";
  EXPECT_LE(chests, 12 * 5) << "a few a floor, not a treasury";
  EXPECT_EQ(onThePath, 0) << "no chest stands in a corridor";
}

TEST_F(DungeonRewardsTest, TheDungeonSceneMarksItsElitesAndItsChestsStandShut) {
  DrawIfShooting();
  int elites = 0;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    engine::Random::Seed(seed);
    LoadLoopOnFloor(12.0f);
    auto* data = engine::FindObjectOfType<DungeonData>();
    ASSERT_TRUE(data);
    // Held as references and not raw pointers, because frames may run between collecting the
    // objects and using them.
    std::vector<engine::Ref<engine::GameObject>> marked;
    for (const auto& room : *data->Rooms)
      for (const auto& ref : room->EnemiesInTheRoom)
        if (const Elite* elite = ref ? ref->GetComponent<Elite>() : nullptr; elite && elite->isElite)
          marked.push_back(ref);
    for (const auto& e : marked) {
      const engine::Transform* aura = e->transform().Find("EliteAura");
      ASSERT_TRUE(aura);
      // Active in the hierarchy is stricter than the activeSelf read in Furnish: the parents must
      // be active too.
      EXPECT_TRUE(aura->gameObject().activeInHierarchy());
    }
    elites += static_cast<int>(marked.size());
    if (!marked.empty() && ShotFolder()) {
      // The player a few steps off, so the elite stands in the middle of the view among its room's enemies.
      engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(
          glm::vec2(marked.front()->transform().position()) + glm::vec2(-2.5f, -0.5f));
      eng().RunFrames(90);  // the fade-in is over and the camera has caught up
      Shot("elite-seed" + std::to_string(seed));
    }
    std::vector<engine::Ref<engine::GameObject>> chests;
    for (const auto& room : *data->Rooms)
      for (const auto& ref : room->PropObjectReferences)
        if (ref && ref->GetComponent<Npc>()) chests.push_back(ref);
    // Checked whether or not pictures are taken; only the framing and the screenshots depend on
    // the folder.
    for (const auto& chest : chests) EXPECT_FALSE(chest->GetComponent<engine::Animator>()->GetBool("open"));
    if (!chests.empty() && ShotFolder()) {
      engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(
          glm::vec2(chests.front()->transform().position()) + glm::vec2(-0.9f, 0.0f));
      eng().RunFrames(60);
      Shot("placed-chest-seed" + std::to_string(seed));
    }
  }
  // Summed over the four seeds, so a single floor without an elite is no failure.
  EXPECT_GT(elites, 0);
}

TEST_F(DungeonRewardsTest, AnEliteLeavesMoreGoldAndItsKeyFallsOnce) {
  ASSERT_TRUE(eng().LoadSceneNow("Loop"));
  eng().RunFrames(3);
  // A private copy with a certain key and a single key kind takes chance out of the test and
  // leaves the shared data as it is. The elite gets a pointer to it, so it must outlive the kills
  // below.
  EliteData sure = *EliteData::Shipped();
  sure.keyChance = 1.0f;
  sure.keys = {"key_item"};
  // Its own drops aside (the floor's gold pile, no items), so what is left is the elite's.
  const auto kill = [&](bool elite, glm::vec3 at) {
    engine::GameObject* e = engine::Instantiate("enemy_guard", at);
    e->GetComponentInChildren<Death>(true)->DropRange = 0.0f;
    if (elite) {
      // The data is swapped before the enemy becomes an elite, so the change already works from
      // the test's values.
      e->GetComponent<Elite>()->data = &sure;
      e->SendOperation("BecomeElite");
    }
    // Counts before and after the kill are subtracted, which leaves out whatever already lies on
    // the floor.
    const int gold = Count("gold"), items = Count("items");
    CoreStats& hp = e->GetComponentInChildren<BaseStats>(true)->Attribute(attr::kBase, attr::kHP);
    hp.Decrease(1.0e6f);
    hp.Decrease(10.0f);  // a blow on the body already down
    // One frame passes before the drops are counted.
    eng().RunFrame();
    return std::pair(Count("gold") - gold, Count("items") - items);
  };
  const auto [plainGold, plainItems] = kill(false, {-60.0f, -60.0f, 0.0f});
  const auto [eliteGold, eliteItems] = kill(true, {-70.0f, -60.0f, 0.0f});
  // The plain enemy is the baseline: whatever it leaves, the elite must leave as much plus one
  // pile for each entry in bonusGold.
  EXPECT_EQ(eliteGold, plainGold + static_cast<int>(sure.bonusGold.size()));
  EXPECT_EQ(plainItems, 0);
  EXPECT_EQ(eliteItems, 1) << "one key, however often the dead body is hit";
  // The shipped chance lies strictly between never and always, which is why the kills above use
  // their own data.
  EXPECT_GT(EliteData::Shipped()->keyChance, 0.0f);
  EXPECT_LT(EliteData::Shipped()->keyChance, 1.0f);
}

TEST_F(DungeonRewardsTest, ADungeonChestOpensOnceWithItsKeyAndStaysOpenForTheFloor) {
  struct Case {
    const char* chest;
    int key;
    const char* drop;  // what every opening of it leaves
  };
  for (const Case& c :
       {Case{"DungeonChestItem", attr::kItemKey, "gold"}, Case{"DungeonChestMedicine", attr::kMedicineKey, "items"}}) {
    SCOPED_TRACE(c.chest);
    DrawIfShooting();
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(3);  // the floor is built
    BaseStats& stats = *PlayerStats();
    engine::GameObject* player = engine::FindWithTag("Player");
    const glm::vec2 at = player->GetComponent<engine::Rigidbody2D>()->position();
    // Close beside the player, within reach of the use key without any walking.
    engine::GameObject* chest = engine::Instantiate(c.chest, {at.x + 0.9f, at.y, 0.0f});
    ASSERT_TRUE(chest);
    CoreStats& keys = stats.Attribute(attr::kItem, c.key);
    // Two keys, so that one is left after opening. With a single key, the second press would
    // change nothing even if the chest could open again.
    keys.ChangeCurrent(2.0f);
    eng().RunFrames(90);
    Shot(std::string("chest-closed-") + c.chest);

    // Counted just before the press, since the built floor may already hold drops of this sort.
    const int before = Count(c.drop);
    PressE();
    EXPECT_EQ(keys.CurrentValue(), 1.0f) << "one key paid";
    // Any increase will do, because the amount a chest gives is not fixed here.
    EXPECT_GT(Count(c.drop), before) << "and the chest gave";
    EXPECT_TRUE(chest->GetComponent<engine::Animator>()->GetBool("open"));
    eng().RunFrames(30);
    Shot(std::string("chest-open-") + c.chest);

    // Taken after the 30 frames, so drops that appear late from the first opening are not blamed
    // on the second press.
    const int after = Count(c.drop);
    PressE();
    EXPECT_EQ(keys.CurrentValue(), 1.0f) << "a second press opens nothing";
    EXPECT_EQ(Count(c.drop), after);
    // Past the furnishing's second round (a second later), the chest is still the open one.
    eng().RunFrames(150);
    const Npc* npc = chest->GetComponent<Npc>();
    // The opened chest no longer takes note of the player, although the player still stands beside
    // it.
    EXPECT_EQ(npc->WhatIsPlayer, 0);
    EXPECT_FALSE(npc->PlayerCol);
    PressE();
    EXPECT_EQ(keys.CurrentValue(), 1.0f);
    // The item page counts the key that is left.
    auto* bag = engine::FindObjectOfType<ItemManager>();
    ASSERT_TRUE(bag);
    // Each chest kind has its own key and its own counter on the page, so the counter is picked by
    // the key that was paid.
    const engine::Ref<engine::Text>& counter = c.key == attr::kItemKey ? bag->_gKeyNumShow : bag->_yKeyNumShow;
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), "1");
  }
}

}  // namespace
