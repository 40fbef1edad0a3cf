// The boss floor built headless as the game builds it: the boss stands in the exit's room on a fifth floor and
// on no other, its bar shows, the stairs stay shut while it lives, and its fall opens them and offers the
// choice of three rewards, each taken once.
#include <gtest/gtest.h>

#include <cmath>

#include "core/base_stats.h"
#include "core/damage_receiver.h"
#include "dungeon/boss_room.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/floor_scaling.h"
#include "economy/npc.h"
#include "engine/object/notices.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/object/time.h"
#include "engine/ui/menu_navigator.h"
#include "engine/ui/text.h"
#include "integration/run_fixture.h"
#include "shell/boss_health_bar.h"
#include "shell/data_save_manager.h"
#include "shell/reward_choice.h"

namespace {

// Plays boss floors through the real "Loop" scene, with helpers that enter a floor, kill its boss
// and step on the stairs. Control runs in a fixed order: save the floor value, load the scene
// again so that it is built for that floor, kill the boss through its damage receiver, wait for
// the reward offer, then press one of its buttons. The tests read the outcome from shared scene
// state such as the player's stats, the exit's flags and the time scale. The rule that picks a
// boss for a floor number is tested apart, without a scene.
class BossFightTest : public run_testing::RunTest {
 protected:
  /// Loads the dungeon with the player's file saying `floor`, and lets it be built and furnished.
  void EnterFloor(float floor) {
    // The scene is loaded twice: the first load provides the player's stats and the save manager,
    // and the second builds the dungeon from the file saved in between.
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrame();
    Stats().Attribute(attr::kItem, attr::kFloor).ChangeCurrent(floor);
    engine::FindWithTag("data")->GetComponent<DataSaveManager>()->SavePlayerData();
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(150);
    // Shows that the floor value survived the save and the load. A failed ASSERT leaves just this
    // helper, not the test that called it.
    ASSERT_EQ(Item(attr::kFloor), floor);
  }
  // These three dereference what they find, so they need a loaded scene that holds the object, and
  // BossStats() needs a boss as well.
  static BossRoom& Room() { return *engine::FindObjectOfType<BossRoom>(); }
  static BaseStats& BossStats() { return *Room().boss->GetComponentInChildren<BaseStats>(true); }
  static RewardChoice& Choice() { return *engine::FindObjectOfType<RewardChoice>(); }
  void KillBoss() {
    auto* receiver = Room().boss->GetComponentInChildren<DamageReceiver>(true);
    // The damage goes in through the boss's receiver, not straight into its stats, and is large
    // enough to end it in one blow.
    receiver->DecreaseAttribute(1e6f, attr::kBase, attr::kHP);
  }
  /// Kills the boss and waits for the offer.
  void WinAndWaitForTheOffer() {
    KillBoss();
    // Stops at the first frame that shows the offer. The limit of 200 frames turns an offer that
    // never comes into a failure instead of an endless loop.
    for (int i = 0; i < 200 && !Choice().shown(); ++i) eng().RunFrame();
    ASSERT_TRUE(Choice().shown());
  }
  /// Steps on the stairs and says whether the way down began.
  bool ExitTakesThePlayer() {
    const glm::vec2 at(engine::FindWithTag("changeScene")->transform().position());
    // The player is put on the stairs through its rigidbody and stays there afterwards. The 20
    // frames give the physics time to report the contact.
    engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(at);
    eng().RunFrames(20);
    return Change().isChange;
  }
};

TEST(BossFloorRule, FifthFloorsEndInTheirBossesInTurn) {
  BossFloorData data;
  data.every = 5;
  data.bosses = {"boss_a", "boss_b"};
  // The bosses take turns over the boss floors: 5 gives the first, 10 the second and 15 the first
  // again. 5.5 counts as floor 5. For 1e9 the turn is 1e9 / 5 = 200000000, an even one, hence the
  // second boss. Zero, negative and non-finite floors have none.
  const struct {
    float floor;
    const char* boss;
  } cases[] = {{0, ""},        {1, ""},        {4, ""},  {5, "boss_a"}, {5.5f, "boss_a"}, {9, ""},
               {10, "boss_b"}, {15, "boss_a"}, {-5, ""}, {NAN, ""},     {INFINITY, ""},   {1e9f, "boss_b"}};
  for (const auto& c : cases) EXPECT_EQ(BossOfFloor(c.floor, data), c.boss) << "floor " << c.floor;
  // Floor 10 gave boss_b a moment ago, so the empty answer comes from the zero interval alone.
  data.every = 0;
  EXPECT_EQ(BossOfFloor(10, data), "") << "no boss floors at all";
}

TEST_F(BossFightTest, TheBossGuardsTheStairsOfAFifthFloorUntilItFalls) {
  engine::Random::Seed(4);
  EnterFloor(5);
  BossRoom& room = Room();
  ASSERT_TRUE(room.boss) << "floor 5 ends in a boss";
  EXPECT_EQ(room.bossKind, "boss_brute");
  // It stands in the room of the stairs, and is counted among that room's enemies.
  DungeonData& data = *engine::FindObjectOfType<DungeonData>();
  ASSERT_TRUE(data.ExitCell);
  // roomIndex() is used as an index into the dungeon's rooms, so it has to name a real room here.
  const auto& where = *(*data.Rooms)[static_cast<std::size_t>(room.roomIndex())];
  EXPECT_TRUE(where.FloorTiles().Contains(*data.ExitCell));
  const glm::vec3 p = room.boss->transform().position();
  // Rounding down, not casting, finds the tile under a negative coordinate: -0.5 lies in cell -1,
  // while a cast would give 0.
  EXPECT_TRUE(where.FloorTiles().Contains({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}));
  ASSERT_EQ(where.EnemiesInTheRoom.size(), 1u) << "the boss meets the player alone";
  EXPECT_EQ(where.EnemiesInTheRoom.front(), room.boss);
  // Much stronger than the kind it grew from, on the same floor.
  engine::GameObject* kin = engine::Instantiate("enemy_charger");
  ASSERT_TRUE(kin);
  // The ordinary enemy gets the scaling of floor 5 too, so the factor of two below measures the
  // boss's own strength and not the depth.
  ApplyFloorScaling(*kin, 5.0f);
  const BaseStats& kinStats = *kin->GetComponentInChildren<BaseStats>(true);
  for (const auto& [list, index] : {std::pair{attr::kBase, attr::kHP}, std::pair{attr::kBuff, attr::kPoise}})
    EXPECT_GT(BossStats().Attribute(list, index).MaxValue, 2.0f * kinStats.Attribute(list, index).MaxValue);
  // The comparison enemy is removed before the fight goes on.
  engine::Destroy(kin);

  auto* bar = engine::FindObjectOfType<BossHealthBar>();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->showing());
  EXPECT_EQ(bar->nameLabel->text(), engine::Tr("boss.boss_brute"));

  EXPECT_FALSE(ExitTakesThePlayer()) << "the stairs are shut while the boss lives";
  EXPECT_TRUE(Change().exitShut);
  // The pointer is kept because the same seal is looked at again after the boss has fallen.
  engine::Transform* seal = engine::FindWithTag("changeScene")->transform().Find("BossSeal");
  ASSERT_TRUE(seal);
  EXPECT_TRUE(seal->gameObject().activeInHierarchy()) << "the seal shows that they are";

  WinAndWaitForTheOffer();
  EXPECT_FALSE(bar->showing());
  EXPECT_FALSE(Change().exitShut);
  EXPECT_FALSE(seal->gameObject().activeInHierarchy());
  const auto* breaks = room.GetComponent<engine::AudioSource>();
  ASSERT_TRUE(breaks && breaks->clip());
  EXPECT_EQ(breaks->clip()->name(), "boss_seal_breaks");
  EXPECT_TRUE(breaks->isPlaying());
  const auto& told = engine::Notices::Get().posted();
  // The notice is matched by its translated text, so the check holds in whatever language the test
  // runs.
  EXPECT_NE(std::find(told.begin(), told.end(), engine::Tr("hud.exitOpen")), told.end());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits while the player chooses";
  // The chest the boss leaves opens without a key, and only once.
  bool chest = false;
  // No price and not a home chest: together these tell the boss's reward from other objects with
  // the "box" tag.
  for (engine::GameObject* box : engine::FindGameObjectsWithTag("box"))
    if (const Npc* n = box->GetComponent<Npc>(); n && n->NpcConsume == 0 && !n->isHomeNpc) chest = true;
  EXPECT_TRUE(chest) << "a reward chest stands in the boss's room";

  // The keys and the pad move through the offer's buttons before anything under it.
  const auto controls = Hud().GetComponent<engine::MenuNavigator>()->Candidates();
  // Exactly three candidates means that no control beneath the offer can be reached while it is
  // open.
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls.front()->gameObject().name(), "Reward1");
  Press(Choice().panel, "Reward3");
  EXPECT_FALSE(Choice().shown());
  // Time has to run again before the stairs are tried, since the offer had stopped it.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(ExitTakesThePlayer()) << "the way down is open";
}

TEST_F(BossFightTest, OtherFloorsHaveNoBossAndOpenStairs) {
  // 4 and 6 are the neighbours of a boss floor, where a rule that is off by one would show.
  for (float floor : {1.0f, 4.0f, 6.0f}) {
    EnterFloor(floor);
    EXPECT_FALSE(Room().boss) << "floor " << floor;
    EXPECT_FALSE(engine::FindObjectOfType<BossHealthBar>()->showing());
    EXPECT_FALSE(Change().exitShut);
  }
  // Tried once, on floor 6, the last one loaded.
  EXPECT_TRUE(ExitTakesThePlayer());
}

TEST_F(BossFightTest, EachRewardIsTakenOnce) {
  const struct {
    const char* button;
    int list, index;
  } rewards[] = {{"Reward2", attr::kItem, attr::kWeaponSlots}, {"Reward3", attr::kItem, attr::kGold}};
  for (const auto& r : rewards) {
    engine::Random::Seed(9);
    // Floor 10 is the second boss floor, and it is entered afresh for each reward, so one choice
    // cannot affect the next.
    EnterFloor(10);
    ASSERT_TRUE(Room().boss);
    EXPECT_EQ(Room().bossKind, "boss_caller") << "the second boss floor has the second boss";
    const float before = Stats().Attribute(r.list, r.index).CurrentValue();
    WinAndWaitForTheOffer();
    // Read again after the fight, because gold may already have changed between the first reading
    // and the offer.
    const float atTheOffer = Stats().Attribute(r.list, r.index).CurrentValue();
    Press(Choice().panel, r.button);
    const float after = Stats().Attribute(r.list, r.index).CurrentValue();
    EXPECT_GT(after, atTheOffer) << r.button;
    if (r.index == attr::kWeaponSlots) {
      // Measured from before the fight: the reward is the one thing that adds a weapon slot, and
      // it adds exactly one.
      EXPECT_EQ(after, before + 1.0f);
    } else {
      // On floor 10 the least gain is 150 + 25 * 10 = 400 gold.
      EXPECT_GE(after - atTheOffer, 150.0f + 25.0f * 10.0f) << "gold grows with the floor";
    }
    // Calling Choose directly goes past the closed panel's buttons, so the choice itself has to
    // refuse a second reward.
    Choice().Choose(0);
    Choice().Choose(2);
    EXPECT_EQ(Stats().Attribute(r.list, r.index).CurrentValue(), after) << "the offer is gone once taken";
  }
}

TEST_F(BossFightTest, TheLessonTrainsAnAttributeAsATrainerWould) {
  engine::Random::Seed(11);
  EnterFloor(5);
  std::vector<float> before;
  std::vector<int> lessons;
  // Value and lesson count are stored by position, so index i means the same attribute when the
  // lists are compared after the lesson.
  for (const CoreStats& a : Stats().BaseAttribute) {
    before.push_back(a.CurrentValue());
    lessons.push_back(a.AddValue);
  }
  WinAndWaitForTheOffer();
  Press(Choice().panel, "Reward1");
  int taught = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const CoreStats& a = Stats().BaseAttribute[i];
    // Which attribute is trained is left open. The one whose lesson count moved is found here, and
    // the total below must be one.
    if (a.AddValue == lessons[i]) continue;
    ++taught;
    EXPECT_EQ(a.AddValue, lessons[i] + 1) << "one lesson counted for attribute " << i;
    EXPECT_NE(a.CurrentValue(), before[i]) << "attribute " << i << " changed";
  }
  EXPECT_EQ(taught, 1);
}

}  // namespace
