// Agent placement: floor scaling, which rooms get enemies and how many, where they start, spawn spots, and a
// whole furnished floor over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dungeon/agent_placer.h"
#include "dungeon/didian.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/floor_scaling.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon_fixture.h"
#include "engine/physics/physics.h"
#include "furnish_fixture.h"

namespace {

using namespace furnish_testing;

TEST(FloorScalingTest, StepsAndMoveSpeedByFloor) {
  struct Case {
    float floor;
    int steps;
    float speed;
  };
  // Steps are the floor cut down to a whole number and kept within 1 to 100: 37.9 gives 37, 150
  // gives 100, and both 0 and -3 give 1. The speed changes at exactly 50 and 100, so 49.5 still
  // moves at 2.
  const Case cases[] = {{0.0f, 1, 2.0f},     {1.0f, 1, 2.0f},   {1.9f, 1, 2.0f},   {37.9f, 37, 2.0f},
                        {49.5f, 49, 2.0f},   {50.0f, 50, 3.0f}, {99.9f, 99, 3.0f}, {100.0f, 100, 4.0f},
                        {150.0f, 100, 4.0f}, {-3.0f, 1, 2.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(FloorScalingSteps(c.floor), c.steps) << c.floor;
    EXPECT_EQ(FloorMoveSpeed(c.floor), c.speed) << c.floor;
  }
}

// Sets the player's floor to 37.9, which is 37 steps, so every enemy placed while the player's
// record exists is expected with 37 steps of growth. Two enemy names are given so that a test can
// see both being drawn.
class AgentTest : public FurnishTest {
 protected:
  void SetUp() override {
    FurnishTest::SetUp();
    player = MakeGameData(37.9f);
    placer = engine::CreateGameObject("AgentPlacer")->AddComponent<AgentPlacer>();
    placer->enemyPrefab = {"TestEnemyA", "TestEnemyB"};
  }
  // Dereferences the result unchecked, so it may be used only on enemies that carry a BaseStats.
  static BaseStats& StatsOf(const engine::Ref<engine::GameObject>& enemy) {
    return *enemy->GetComponentInChildren<BaseStats>();
  }
  BaseStats* player = nullptr;
  AgentPlacer* placer = nullptr;
};

TEST_F(AgentTest, EveryAttributeButMoveSpeedGrowsWithTheFloor) {
  engine::GameObject* enemy = engine::Instantiate("TestEnemyA");
  struct Case {
    float floor;
    float grown;  // kBase + kBaseCoef × steps
    float speed;
  };
  // With 1, 37 and 100 steps the grown value is 10 + 2 × 1 = 12, 10 + 2 × 37 = 84 and 10 + 2 × 100
  // = 210. The last case also shows the cap, as floor 150 counts as 100 steps.
  for (const Case c : {Case{1.0f, 12.0f, 2.0f}, Case{37.9f, 84.0f, 2.0f}, Case{150.0f, 210.0f, 4.0f}}) {
    BaseStats& s = *enemy->GetComponentInChildren<BaseStats>();
    // One enemy serves all three cases and scaling writes its results into these same lists, so
    // the starting values are put back before each case.
    for (auto& a : s.BaseAttribute) a.ChangeCurrentAndMax(kBase);
    s.BaseAttribute[attr::kMoveSpeed].ChangeCurrentAndMax(kSpeed);
    s.BuffAttribute[attr::kPoise].ChangeCurrentAndMax(kPoise);
    ASSERT_TRUE(ApplyFloorScaling(*enemy, c.floor));
    for (std::size_t i = 0; i < s.BaseAttribute.size(); ++i) {
      // Move speed is set from the floor and does not grow with the steps, so its starting value
      // kSpeed plays no part in what is expected.
      const float want = i == attr::kMoveSpeed ? c.speed : c.grown;
      EXPECT_EQ(s.BaseAttribute[i].CurrentValue(), want) << "floor " << c.floor << " index " << i;
      EXPECT_EQ(s.BaseAttribute[i].MaxValue, want) << "floor " << c.floor << " index " << i;
    }
    const float poise = kPoise + kPoiseCoef * static_cast<float>(FloorScalingSteps(c.floor));
    EXPECT_EQ(s.BuffAttribute[attr::kPoise].CurrentValue(), poise);
    EXPECT_EQ(s.BuffAttribute[attr::kPoise].MaxValue, poise);
    EXPECT_EQ(s.BuffAttribute[attr::kStunStrength].MaxValue, 1.0f);  // only poise of the buff list
  }
  // An object without stats is reported by the return value and is not an error.
  EXPECT_FALSE(ApplyFloorScaling(*engine::CreateGameObject("Rock"), 5.0f));
}

TEST_F(AgentTest, TheStartRoomStaysEmptyAndRoomsPastTheCountListGetNone) {
  for (int i = 0; i < 4; ++i) {
    // Each room is a 5 × 5 block, ten cells apart from the next, with one corridor cell on its
    // left edge: room 2 covers x 20 to 24 and is entered at (20, 2).
    Room& r = AddRoom({i * 10 + 2, 2}, Block({i * 10, 0}, 5, 5));
    data->Path->Add({i * 10, 2});
    (void)r;
  }
  // Entries go by room index. Room 0 has a 50 as well, so it stays empty because it is the start
  // room and not because of its count. The large numbers make it practically impossible for chance
  // alone to leave rooms 1 and 2 empty.
  placer->roomEnemiesCount = {50, 50, 50};  // room 3 has no entry
  placer->PlaceAgents();
  const auto& rooms = *data->Rooms;
  EXPECT_TRUE(rooms[0]->EnemiesInTheRoom.empty());
  EXPECT_TRUE(rooms[0]->PositionsAccessibleFromPath.empty());
  EXPECT_GT(rooms[1]->EnemiesInTheRoom.size(), 0u);
  EXPECT_GT(rooms[2]->EnemiesInTheRoom.size(), 0u);
  EXPECT_TRUE(rooms[3]->EnemiesInTheRoom.empty());
  EXPECT_EQ(rooms[3]->PositionsAccessibleFromPath.size(), 25u);  // still searched
}

TEST_F(AgentTest, OneRoomGetsNoEnemy) {
  AddRoom({2, 2}, Block({0, 0}, 5, 5));
  data->Path->Add({0, 0});
  // Both counts are above zero, so the missing enemies come from the start room rule alone.
  placer->roomEnemiesCount = {9, 9};
  placer->PlaceAgents();
  EXPECT_TRUE((*data->Rooms)[0]->EnemiesInTheRoom.empty());
  EXPECT_EQ(placer->transform().childCount(), 0u);
}

TEST_F(AgentTest, ReachableCellsGoAroundPropsAndCapTheEnemies) {
  // Fills index 0, the start room, well away from the strip so that it takes none of the strip's
  // cells.
  AddRoom({-5, -5}, Block({-5, -5}, 1, 1));
  // A 5 × 1 strip entered from the left; a crate on (3, 0) cuts off (4, 0): three cells are reachable.
  Room& room = AddRoom({1, 0}, Block({0, 0}, 5, 1));
  data->Path->Add({0, 0});
  room.PropPositions = {{3, 0}};
  // Five is more than the three reachable cells, so the cap comes from the cells and not from this
  // number.
  placer->roomEnemiesCount = {0, 5};
  std::set<std::size_t> counts;
  for (int run = 0; run < 80; ++run) {
    // The list is emptied before each run so that its size is the count of that run alone. The
    // number placed is random, hence the many runs needed to see each count from 0 to 3.
    room.EnemiesInTheRoom.clear();
    placer->PlaceAgents();
    std::vector<glm::ivec2> reach = room.PositionsAccessibleFromPath;
    // The order in which the search finds cells is not part of the check. Sorting by x is enough
    // because the strip is a single row.
    std::sort(reach.begin(), reach.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
    ASSERT_EQ(reach, (std::vector<glm::ivec2>{{0, 0}, {1, 0}, {2, 0}}));
    counts.insert(room.EnemiesInTheRoom.size());
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{0, 1, 2, 3}));  // at most the 3 reachable cells, each try a coin flip
}

TEST_F(AgentTest, NoEnemyStartsOnTheStartRoomsFloorWhereAnotherRoomReachesIntoIt) {
  // The start room covers (0..2, 0); the next room's cave runs through it to (5, 0), its centre on the overlap.
  AddRoom({1, 0}, Block({0, 0}, 3, 1));
  Room& room = AddRoom({2, 0}, Block({0, 0}, 6, 1));
  data->Path->Add({0, 0});
  placer->roomEnemiesCount = {0, 40};
  placer->PlaceAgents();
  ASSERT_FALSE(room.EnemiesInTheRoom.empty());
  EXPECT_LE(room.EnemiesInTheRoom.size(), 3u);  // only (3, 0), (4, 0) and (5, 0) are left to start on
  // Enemies stand on cell middles, so one on (2, 0) would be at x 2.5 and the first allowed cell
  // puts it at 3.5.
  for (const auto& e : room.EnemiesInTheRoom) EXPECT_GE(e->transform().position().x, 3.0f);
}

TEST_F(AgentTest, EnemiesStartOnTheCentreCellOrNextToOthersScaledForTheFloor) {
  AddRoom({0, 0}, Block({0, 0}, 1, 1));
  Room& room = AddRoom({12, 2}, Block({10, 0}, 5, 5));
  data->Path->Add({10, 0});
  // Many more tries than needed, so that more than one enemy and both kinds turn up.
  placer->roomEnemiesCount = {0, 40};
  placer->PlaceAgents();
  ASSERT_FALSE(room.EnemiesInTheRoom.empty());
  std::set<std::string> kinds;
  std::set<std::pair<float, float>> points;
  // The first on the middle of the centre cell, the others each on the middle of a cell of their own.
  EXPECT_EQ(glm::vec2(room.EnemiesInTheRoom[0]->transform().position()), glm::vec2(12.5f, 2.5f));
  for (const auto& e : room.EnemiesInTheRoom) {
    const glm::vec2 p(e->transform().position());
    // insert reports false for a point already in the set, which would mean two enemies on one
    // cell.
    EXPECT_TRUE(points.insert({p.x, p.y}).second) << p.x << ", " << p.y;
    // Rounding down turns a position back into its cell: (12.5, 2.5) lies in (12, 2).
    EXPECT_TRUE(room.FloorTiles().Contains(glm::ivec2(glm::floor(p)))) << p.x << ", " << p.y;
    EXPECT_EQ(glm::fract(p), glm::vec2(0.5f));
    EXPECT_EQ(e->transform().parent(), &placer->transform());
    // 37 steps give 10 + 2 × 37 = 84.
    EXPECT_EQ(StatsOf(e).BaseAttribute[attr::kHP].MaxValue, kBase + kBaseCoef * 37);  // floor 37.9
    EXPECT_EQ(StatsOf(e).BaseAttribute[attr::kMoveSpeed].CurrentValue(), 2.0f);
    kinds.insert(e->name());
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"TestEnemyA", "TestEnemyB"}));
}

TEST_F(AgentTest, ACentreCutOffByPropsSendsEnemiesToReachableCells) {
  AddRoom({0, 0}, Block({0, 0}, 1, 1));
  Room& room = AddRoom({4, 0}, Block({0, 0}, 5, 1));
  data->Path->Add({0, 0});
  room.PropPositions = {{3, 0}};  // (4, 0), the centre, lies behind the crate
  placer->roomEnemiesCount = {0, 3};
  // The list is not emptied between runs, so the enemies of ten runs add up and an empty room by
  // bad luck is practically ruled out.
  for (int run = 0; run < 10; ++run) placer->PlaceAgents();
  ASSERT_FALSE(room.EnemiesInTheRoom.empty());
  // The reachable cells are (0, 0) to (2, 0), whose middles lie at x 2.5 at most.
  for (const auto& e : room.EnemiesInTheRoom) EXPECT_LT(e->transform().position().x, 3.0f);
}

TEST_F(AgentTest, ARoomAwayFromEveryCorridorIsSkippedWithAWarning) {
  engine::LogCapture log;
  AddRoom({0, 0}, Block({0, 0}, 1, 1));
  Room& island = AddRoom({22, 2}, Block({20, 0}, 5, 5));
  Room& linked = AddRoom({32, 2}, Block({30, 0}, 5, 5));
  // This corridor cell is the top left corner of the linked room. It lies outside the island,
  // which covers x 20 to 24, so only room 1 has no way in.
  data->Path->Add({30, 4});
  placer->roomEnemiesCount = {0, 50, 50};
  placer->PlaceAgents();
  EXPECT_TRUE(island.EnemiesInTheRoom.empty());
  EXPECT_TRUE(island.PositionsAccessibleFromPath.empty());
  EXPECT_FALSE(linked.EnemiesInTheRoom.empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Room 1 touches no corridor: no enemies are placed in it"));
  // An unreachable room is reported as a warning and does not stop the rooms after it from being
  // filled.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(AgentTest, WithoutPlayerAttributesEnemiesAreScaledAsOnTheFirstFloor) {
  // Removes the whole object tree that holds the player's record. The frame after it lets the
  // removal go through before the placer looks for the record.
  engine::Destroy(&player->gameObject().transform().root().gameObject());
  eng().RunFrame();
  engine::LogCapture log;
  // Drops the placer's own reference too, so that it has no record left to scale by.
  placer->baseStats.reset();
  AddRoom({0, 0}, Block({0, 0}, 1, 1));
  Room& room = AddRoom({2, 2}, Block({0, 0}, 5, 5));
  data->Path->Add({0, 0});
  placer->roomEnemiesCount = {0, 40};
  placer->PlaceAgents();
  ASSERT_FALSE(room.EnemiesInTheRoom.empty());
  // Floor 0 still counts as one step, so the expected value is 10 + 2 = 12 and not the bare 10.
  EXPECT_EQ(StatsOf(room.EnemiesInTheRoom[0]).BaseAttribute[attr::kHP].MaxValue, kBase + kBaseCoef);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "AgentPlacer found no player attributes (tag \"GameData\"): enemies are scaled as on floor 0"));
}

// Spawn spots -----------------------------------------------------------------------------------------------

class SpawnSpotTest : public AgentTest {
 protected:
  // Builds a spot whose collider is a trigger, so a walker can enter it without being pushed away.
  // The spot makes its own roll, which a test overwrites when it needs a known one.
  didian* Spot(glm::vec2 at) {
    engine::GameObject* o = engine::CreateGameObject("SpawnSpot");
    o->transform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    auto* spot = o->AddComponent<didian>();
    spot->entityObj = {"TestEnemyA"};
    return spot;
  }
  // Builds a body that can set off a spot. Gravity is off so that it stays where the test puts it,
  // and layer 10 is the one the spots answer to. The body is returned so that the test can move it
  // through physics.
  engine::Rigidbody2D* Walker(int layer, glm::vec2 at) {
    engine::GameObject* o = engine::CreateGameObject(layer == 10 ? "Player" : "Crate");
    o->SetLayer(layer);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    return body;
  }
  // Searches the whole scene by name, because a spot hands back no reference to what it released.
  static std::vector<engine::GameObject*> Enemies() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* g : engine::Engine::Get().scene().AllObjects())
      if (g->name() == "TestEnemyA") out.push_back(g);
    return out;
  }
};

TEST_F(SpawnSpotTest, RollsOnceBetweenOneAndNinetyNine) {
  std::set<int> rolls;
  for (int i = 0; i < 400; ++i) {
    // The roll is read before any frame has run, so it must be made as soon as the component is
    // added.
    const int p = Spot({0, 0})->probability;
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 99);
    rolls.insert(p);
  }
  // There are 99 possible values. Asking for more than 60 different ones in 400 rolls catches a
  // roll stuck in a narrow part of the range.
  EXPECT_GT(rolls.size(), 60u);
}

TEST_F(SpawnSpotTest, ALowRollReleasesOneScaledEnemyOnThePlayersFirstTouch) {
  didian* spot = Spot({5, 5});
  // The highest roll that still releases; 26 in the next test is the first that does not.
  spot->probability = 25;
  engine::Rigidbody2D* walker = Walker(10, {0, 0});
  // The walker starts away from the spot and physics runs first, so that the move to (5, 5) counts
  // as a new touch.
  eng().RunFrames(2);
  walker->SetPosition({5, 5});
  eng().RunFrames(2);
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(glm::vec2(Enemies()[0]->transform().position()), glm::vec2(5, 5));
  EXPECT_EQ(Enemies()[0]->GetComponentInChildren<BaseStats>()->BaseAttribute[attr::kHP].MaxValue,
            kBase + kBaseCoef * 37);
  EXPECT_FALSE(spot->gameObject().activeSelf());
  // Walking off and on again finds the spot gone.
  walker->SetPosition({0, 0});
  eng().RunFrames(2);
  walker->SetPosition({5, 5});
  eng().RunFrames(2);
  EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(SpawnSpotTest, HighRollsAndOtherLayersReleaseNothing) {
  struct Case {
    int roll, layer;
  };
  // Each case breaks one condition: 26 and 99 are too high although the player's layer touches,
  // while a roll of 1 would release but layers 0 and 9 are not the player's.
  for (const Case c : {Case{26, 10}, Case{99, 10}, Case{1, 0}, Case{1, 9}}) {
    didian* spot = Spot({5, 5});
    spot->probability = c.roll;
    engine::Rigidbody2D* walker = Walker(c.layer, {0, 0});
    eng().RunFrames(2);
    walker->SetPosition({5, 5});
    eng().RunFrames(2);
    EXPECT_TRUE(Enemies().empty()) << "roll " << c.roll << " layer " << c.layer;
    EXPECT_TRUE(spot->gameObject().activeSelf());
    // Spot and walker both go before the next case, which uses the same two places. Otherwise the
    // old pair would still be touching at (5, 5).
    engine::Destroy(&spot->gameObject());
    engine::Destroy(&walker->gameObject());
    eng().RunFrame();
  }
}

// A whole floor ---------------------------------------------------------------------------------------------

class FurnishedFloorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterStandIns();
    MakeGameData(12.0f);
    config.props = {
        MakeProp("crate",
                 [](Prop& p) {
                   p.PlacementQuantityMax = 2;
                   p.IsBox = false;
                   p.isCol = true;
                 }),
        MakeProp("bench",
                 [](Prop& p) {
                   p.PropSize = {2, 1};
                   p.UpWall = false;
                   p.IsBox = false;
                 }),
        MakeProp("pots",
                 [](Prop& p) {
                   p.UpWall = false;
                   p.PlaceAsGroup = true;
                   p.GroupMinCount = 2;
                   p.GroupMaxCount = 6;
                   p.cornerPropPlacementChance = 0.5f;
                 }),
    };
    config.enemyTemplates = {"TestEnemyA", "TestEnemyB"};
    // Four tries for each of the first sixteen rooms. A room past the list would get no enemies.
    config.roomEnemiesCount = std::vector<int>(16, 4);
  }
  /// A fresh floor with its furnishing (a floor is built once per scene load: its wall sets are never cleared).
  void Build() {
    // The dungeon objects come first because the furnishing is created from them.
    d = CreateDungeonObjects(dungeon_testing::OneTileEach());
    f = CreateFurnishingObjects(d, config);
    f.props->cornerPropPlacementChance = 0.5f;
    RoomFirstDungeonGenerator& gen = *d.generator;
    gen.player = engine::CreateGameObject("Player");
    gen.changeScene = engine::CreateGameObject("Exit");
    // A small map with room for several rooms of at least 8 × 8, so there is normally more than
    // just the start room to populate.
    gen.dungeonWidth = gen.dungeonHeight = 40;
    gen.minRoomWidth = gen.minRoomHeight = 8;
    gen.randomWalkRooms = true;
  }
  FurnishingConfig config;
  DungeonObjects d;
  FurnishingObjects f;
};

TEST_F(FurnishedFloorTest, NoEnemyInTheStartRoomNoPropOnThePathEveryEnemyOnAReachableCell) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeded before the build, so that draws made while the objects are created are fixed as well.
    engine::Random::Seed(seed);
    Build();
    d.generator->GenerateDungeon();
    const auto& rooms = *d.dungeonData->Rooms;
    // With a single room the enemy checks below would pass without testing anything.
    ASSERT_GE(rooms.size(), 2u) << "seed " << seed;
    EXPECT_TRUE(rooms[0]->EnemiesInTheRoom.empty()) << "seed " << seed;
    for (const auto& room : rooms) {
      for (glm::ivec2 c : room->PropPositions) EXPECT_FALSE(d.dungeonData->Path->Contains(c)) << "seed " << seed;
      for (const auto& e : room->EnemiesInTheRoom) {
        const glm::vec3 p = e->transform().position();
        // std::floor is needed because a plain cast rounds towards zero: an x of -0.5 belongs to
        // cell -1, and a cast would give 0.
        const glm::ivec2 cell(std::floor(p.x), std::floor(p.y));
        const auto& reach = room->PositionsAccessibleFromPath;
        EXPECT_NE(std::find(reach.begin(), reach.end(), cell), reach.end()) << "seed " << seed;
      }
    }
  }
}

TEST_F(FurnishedFloorTest, BothRoomReadyFiringsFurnishAndPopulateAndAreRecordedInTheRooms) {
  engine::Random::Seed(7);
  Build();
  d.generator->GenerateDungeon();
  // Sums the size of one list over all rooms. The list is named by a pointer to member, and the
  // rooms are read afresh on each call, so later calls show the current state.
  const auto count = [&](auto member) {
    std::size_t n = 0;
    for (const auto& room : *d.dungeonData->Rooms) n += ((*room).*member).size();
    return n;
  };
  // These are the counts of the first firing, which has already happened when GenerateDungeon
  // returns. The second comes only as frames run.
  const std::size_t propsAtOnce = count(&Room::PropObjectReferences);
  const std::size_t enemiesAtOnce = count(&Room::EnemiesInTheRoom);
  eng().RunFrames(140);  // past the second room-ready firing and the finished events that follow it
  EXPECT_GT(count(&Room::PropObjectReferences), propsAtOnce);
  EXPECT_GT(count(&Room::EnemiesInTheRoom), enemiesAtOnce);
  // Every placed object is recorded in a room, so the next reset removes all of them.
  EXPECT_EQ(f.props->transform().childCount(), count(&Room::PropObjectReferences));
  EXPECT_EQ(f.agents->transform().childCount(), count(&Room::EnemiesInTheRoom));
  // Builds again with the same objects. The frame lets the destroyed objects leave their parents,
  // and anything the reset missed would then make the child count larger than the recorded one.
  d.generator->GenerateDungeon();
  eng().RunFrame();
  EXPECT_EQ(f.props->transform().childCount(), count(&Room::PropObjectReferences));
  EXPECT_EQ(f.agents->transform().childCount(), count(&Room::EnemiesInTheRoom));
}

}  // namespace
