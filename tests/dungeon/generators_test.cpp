/*
 * Checks the dungeon generators on a headless engine, from single steps up to whole floors. Step
 * tests feed hand-made cells to one step and compare the exact result, often with its order.
 * Whole-floor tests run GenerateDungeon on the fixture's shared objects and then read back the
 * painted tile layers, the recorded rooms, paths and wall sets, and the places of player and exit.
 * Since floors depend on the engine's global random source, tests that loop over seeds or compare
 * two runs seed it right before each run. The fixture builds fresh objects for each test, but
 * within one test repeated runs work on the same layers and records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "dungeon/corridor_first_dungeon_generator.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/simple_random_walk_dungeon_generator.h"
#include "dungeon_fixture.h"
#include "engine/object/api.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using dungeon_testing::DungeonTest;
using Cells = std::vector<glm::ivec2>;

// Opens the steps of the generators to the tests.
class OpenRoomFirst : public RoomFirstDungeonGenerator {
 public:
  using RoomFirstDungeonGenerator::ConnectRooms;
  using RoomFirstDungeonGenerator::CreateSimpleRooms;
};

// The using-declarations in a public section make these steps callable from outside, so a test can
// pass its own cells in and look at the result before anything is painted.
class OpenCorridorFirst : public CorridorFirstDungeonGenerator {
 public:
  using CorridorFirstDungeonGenerator::CreatCorridors;
  using CorridorFirstDungeonGenerator::creatRoomsAtDeadEnd;
  using CorridorFirstDungeonGenerator::FindAllDeadEnds;
};

// ---- walks into rooms

TEST_F(DungeonTest, WithoutRestartsEveryWalkStartsAtTheRoomsStart) {
  auto params = std::make_shared<SimpleRandomWalkSO>();
  // Six walks of one step each. If a walk began where the last one ended, the floor could spread
  // up to six cells out, so the distance check below tells the two behaviours apart.
  params->iterations = 6;
  params->walkLength = 1;
  params->startRandomlyEachIteration = false;
  auto floor = d.generator->RunRandomWalk(*params, {7, 7});
  ASSERT_EQ(d.dungeonData->Rooms->size(), 1u);
  const Room& room = *d.dungeonData->Rooms->back();
  EXPECT_EQ(room.RoomCenterPos, glm::ivec2(7, 7));
  EXPECT_EQ(room.FloorTilesSet(), floor);  // the room keeps the very set
  // One-step walks from the start only reach the start and its four neighbours.
  for (glm::ivec2 c : *floor) EXPECT_LE(std::abs(c.x - 7) + std::abs(c.y - 7), 1);
}

TEST_F(DungeonTest, WithRestartsTheRoomCentreIsAFloorCell) {
  for (int seed = 1; seed <= 20; ++seed) {
    // The centre is checked for membership only, because with restarts it need not be the cell
    // that was passed in.
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    auto floor = d.generator->RunRandomWalk(SimpleRandomWalkSO{}, {0, 0});
    EXPECT_TRUE(floor->Contains(d.dungeonData->Rooms->back()->RoomCenterPos));
    // The bound is ten walks of ten steps plus the first start cell. A restart on a cell that is
    // already floor adds nothing of its own, and steps onto known cells only make the set smaller.
    EXPECT_LE(floor->size(), 10u * 10u + 1u);
  }
}

TEST_F(DungeonTest, NoIterationsGiveAnEmptyRoomAtTheStart) {
  // With no walk at all not even the start cell becomes floor, yet a room is still recorded, and
  // its centre falls back to the start.
  SimpleRandomWalkSO none;
  none.iterations = 0;
  auto floor = d.generator->RunRandomWalk(none, {3, 4});
  EXPECT_TRUE(floor->empty());
  ASSERT_EQ(d.dungeonData->Rooms->size(), 1u);
  EXPECT_EQ(d.dungeonData->Rooms->back()->RoomCenterPos, glm::ivec2(3, 4));
}

TEST_F(DungeonTest, TheSimpleWalkGeneratorPaintsOneCaveWithWalls) {
  auto* gen = engine::CreateGameObject("Cave")->AddComponent<SimpleRandomWalkDungeonGenerator>();
  gen->tilemapVisualizer = d.visualizer;
  gen->dungeonData = d.dungeonData;
  gen->GenerateDungeon();
  ASSERT_EQ(d.dungeonData->Rooms->size(), 1u);
  const CellSet& floor = d.dungeonData->Rooms->back()->FloorTiles();
  // The sizes must agree before the loop, which indexes both lists by the floor's size. The loop
  // then compares position by position, so the layer has to be painted in the order of the room's
  // own cells.
  ASSERT_EQ(d.floor->tileCount(), floor.size());
  for (std::size_t i = 0; i < floor.size(); ++i) EXPECT_EQ(d.floor->filledCells()[i].cell, floor[i]);
  // Walls are split over two layers, so only the sum is checked; which layer a wall lands on
  // depends on its shape.
  EXPECT_GT(d.wall->tileCount() + d.upWall->tileCount(), 0u);
}

// ---- room-first steps

TEST(RoomFirstSteps, ACorridorRunsVerticallyThenHorizontallyThreeCellsWide) {
  // Each step adds its own cell, then the cell up and to the right, then the one down and to the
  // left. The path here is (0,1), (1,1), (2,1); its first step gives (0,1), (1,2), (-1,0). The
  // start (0,0) is in the set only because it is the lower left neighbour of (1,1).
  const CellSet c = RoomFirstDungeonGenerator::CreateCorridor({0, 0}, {2, 1});
  EXPECT_EQ(c.cells(), (Cells{{0, 1}, {1, 2}, {-1, 0}, {1, 1}, {2, 2}, {0, 0}, {2, 1}, {3, 2}, {1, 0}}));
}

TEST(RoomFirstSteps, CentresOnOneRowGiveNoVerticalLegAndLeaveTheStartOut) {
  // The steps are (-1,5), (-2,5) and (-3,5), each with its two diagonal neighbours. None of those
  // is the start, so (0,5) stays out and something else, such as the room around it, must supply
  // that cell. Two equal points take no step and give an empty corridor.
  const CellSet c = RoomFirstDungeonGenerator::CreateCorridor({0, 5}, {-3, 5});
  EXPECT_EQ(c.cells(), (Cells{{-1, 5}, {0, 6}, {-2, 4}, {-2, 5}, {-1, 6}, {-3, 4}, {-3, 5}, {-2, 6}, {-4, 4}}));
  EXPECT_FALSE(c.Contains({0, 5}));
  EXPECT_TRUE(RoomFirstDungeonGenerator::CreateCorridor({1, 1}, {1, 1}).empty());
}

TEST(RoomFirstSteps, TheClosestCentreWinsAndTheEarlierOneWinsATie) {
  // The first two lists hold the same centres with the tied pair swapped, so the changed answer
  // shows that list order, not position, settles a tie.
  EXPECT_EQ(RoomFirstDungeonGenerator::FindClosestPointTo({0, 0}, {{5, 5}, {2, 0}, {-2, 0}}), glm::ivec2(2, 0));
  EXPECT_EQ(RoomFirstDungeonGenerator::FindClosestPointTo({0, 0}, {{5, 5}, {-2, 0}, {2, 0}}), glm::ivec2(-2, 0));
  EXPECT_EQ(RoomFirstDungeonGenerator::FindClosestPointTo({0, 0}, {{0, 3}, {3, 0}, {0, -3}}), glm::ivec2(0, 3));
  // An empty list yields (0,0) rather than the point asked about, which can't be told from a real
  // centre at the origin; a caller has to check for emptiness itself.
  EXPECT_EQ(RoomFirstDungeonGenerator::FindClosestPointTo({4, 4}, {}), glm::ivec2(0, 0));
}

TEST_F(DungeonTest, RoomsAreChainedFromTheStartToTheNearestRemainingOne) {
  auto* gen = engine::CreateGameObject("Open")->AddComponent<OpenRoomFirst>();
  // Three centres on a row; wherever the chain starts, each leg joins nearest neighbours, so the corridors
  // cover the row from x = 0 to x = 20 and never jump over a room.
  for (int seed = 1; seed <= 10; ++seed) {
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    const CellSet c = gen->ConnectRooms({{0, 0}, {10, 0}, {20, 0}});
    for (int x = 0; x <= 20; ++x)
      if (!c.Contains({x, 0})) {
        // Only a centre may be missing, because a leg leaves out its own start. Starting at 0 the
        // legs cover 1 to 20 and leave 0 open; starting at 20 they leave 20 open. Starting at 10
        // the tie goes to 0, and the leg from 0 to 20 then fills 10 as well.
        EXPECT_TRUE(x == 0 || x == 10 || x == 20) << "gap at " << x << ", seed " << seed;
      }
  }
}

// The chain as the rule states it: a scan of the remaining centres for each leg.
CellSet ReferenceChain(std::vector<glm::ivec2> centers) {
  CellSet corridors;
  // This must draw from the random source exactly as ConnectRooms does, or the same seed would
  // start the two chains in different rooms. The list must not be empty, since the drawn index is
  // used at once.
  const auto first = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(centers.size())));
  glm::ivec2 current = centers[first];
  centers.erase(centers.begin() + static_cast<std::ptrdiff_t>(first));
  while (!centers.empty()) {
    const glm::ivec2 next = RoomFirstDungeonGenerator::FindClosestPointTo(current, centers);
    // Erases one copy only. A repeated centre stays in the list, is the closest one for the next
    // leg at distance zero, and adds an empty corridor.
    centers.erase(std::find(centers.begin(), centers.end(), next));
    corridors.UnionWith(RoomFirstDungeonGenerator::CreateCorridor(current, next));
    current = next;
  }
  return corridors;
}

TEST_F(DungeonTest, LongChainsJoinTheSameRoomsInTheSameOrderAsAScan) {
  auto* gen = engine::CreateGameObject("Open")->AddComponent<OpenRoomFirst>();
  struct Case {
    const char* name;
    std::vector<glm::ivec2> centers;
  };
  // The three layouts strain the nearest-centre search in different ways: many ties, uneven
  // spacing with repeated points, and a thin line. A faster search has to agree with the plain
  // scan on all of them, tie-breaking included.
  std::vector<Case> cases(3);
  cases[0].name = "lattice, full of equal distances";
  // Neighbours lie 6 apart in both directions, so an inner centre has four equally close ones and
  // the tie rule decides nearly every leg. The shift by 40 also brings in negative coordinates.
  for (int x = 0; x < 15; ++x)
    for (int y = 0; y < 12; ++y) cases[0].centers.push_back({x * 6 - 40, y * 6 + 3});
  cases[1].name = "scattered, with repeats";
  engine::Random::Seed(99);
  for (int i = 0; i < 300; ++i)
    cases[1].centers.push_back({engine::Random::Range(-200, 200), engine::Random::Range(0, 60)});
  // Random draws alone might not repeat a point, so one is added again on purpose, far from its
  // twin in the list.
  cases[1].centers.push_back(cases[1].centers[10]);
  cases[2].name = "one long row";
  for (int x = 0; x < 80; ++x) cases[2].centers.push_back({x * 3, 0});
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      engine::Random::Seed(seed);
      const CellSet expected = ReferenceChain(c.centers);
      // Seeding again rewinds the random source, so both chains draw the same first room.
      engine::Random::Seed(seed);
      EXPECT_EQ(gen->ConnectRooms(c.centers), expected) << c.name << ", seed " << seed;
    }
  }
}

TEST_F(DungeonTest, PlainRoomsKeepTheOffsetFreeColumnOuterRowInner) {
  auto* gen = engine::CreateGameObject("Open")->AddComponent<OpenRoomFirst>();
  gen->offset = 1;
  // The box covers x 10 to 13 and y 20 to 23. An offset of 1 takes one cell off every side, which
  // leaves x 11 to 12 and y 21 to 22, listed column by column.
  EXPECT_EQ(gen->CreateSimpleRooms({CellBox{{10, 20, 0}, {4, 4, 0}}}).cells(),
            (Cells{{11, 21}, {11, 22}, {12, 21}, {12, 22}}));
  gen->offset = 0;
  EXPECT_EQ(gen->CreateSimpleRooms({CellBox{{0, 0, 0}, {1, 2, 0}}}).cells(), (Cells{{0, 0}, {0, 1}}));
}

// ---- the whole room-first floor

class RoomFirstFloor : public DungeonTest {
 protected:
  // The base set-up has to run first, because it creates the generator that is given the exit
  // here. The player is not handed over; the generator is left to find it by its tag.
  void SetUp() override {
    DungeonTest::SetUp();
    player = engine::CreateGameObject("Player");
    player->SetTag("Player");
    exit = engine::CreateGameObject("Exit");
    d.generator->changeScene = exit;
  }
  engine::GameObject* player = nullptr;
  engine::GameObject* exit = nullptr;
};

// Every floor cell can be walked to from the player's cell over floor and corridor cells.
void ExpectAllFloorReachable(const DungeonObjects& d, glm::ivec2 start) {
  // A flood fill in the four side directions; diagonal contact doesn't count as a connection. Add
  // returns true only for a new cell, so each cell is queued once. Only walkable cells enter the
  // seen set, so equal sizes at the end mean that nothing was left out.
  CellSet walkable;
  for (const auto& c : d.floor->filledCells()) walkable.Add(c.cell);
  for (const auto& c : d.corridor->filledCells()) walkable.Add(c.cell);
  // A fatal assertion returns from this helper only, not from the test that called it, and it
  // skips the fill, which would be meaningless from a cell off the floor.
  ASSERT_TRUE(walkable.Contains(start)) << "the player does not stand on the floor";
  CellSet seen{start};
  std::deque<glm::ivec2> queue{start};
  while (!queue.empty()) {
    const glm::ivec2 c = queue.front();
    queue.pop_front();
    for (glm::ivec2 dir : {glm::ivec2(0, 1), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(-1, 0)})
      if (walkable.Contains(c + dir) && seen.Add(c + dir)) queue.push_back(c + dir);
  }
  EXPECT_EQ(seen.size(), walkable.size());
}

TEST_F(RoomFirstFloor, OverManySeedsEveryFloorIsWholeWalledAndStartsInTheFirstPartition) {
  struct Case {
    int w, h, minW, minH;
    bool walkRooms;
  };
  for (const Case& c :
       {Case{20, 20, 4, 4, false}, Case{20, 20, 4, 4, true}, Case{48, 30, 8, 6, true}, Case{48, 30, 6, 6, false}}) {
    // The settings are changed on the same generator, so each floor is built over the one before
    // it.
    d.generator->dungeonWidth = c.w;
    d.generator->dungeonHeight = c.h;
    d.generator->minRoomWidth = c.minW;
    d.generator->minRoomHeight = c.minH;
    d.generator->randomWalkRooms = c.walkRooms;
    for (int seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " walk " << c.walkRooms << " seed " << seed);
      engine::Random::Seed(static_cast<std::uint64_t>(seed));
      d.generator->GenerateDungeon();
      const auto& parts = d.generator->partitions();
      ASSERT_FALSE(parts.empty());
      for (const CellBox& b : parts) {
        EXPECT_GE(b.size.x, c.minW);
        EXPECT_GE(b.size.y, c.minH);
        EXPECT_TRUE(b.min.x >= 0 && b.min.y >= 0 && b.min.x + b.size.x <= c.w && b.min.y + b.size.y <= c.h);
      }
      const glm::vec3 first = parts.front().center(), last = parts.back().center();
      // On the partitions' centres, unless a centre lies off the floor: then on the middle of its room's first cell.
      const glm::vec2 at(player->transform().position()), exit = d.generator->levelPosition;
      EXPECT_TRUE(at == glm::vec2(first) || at == glm::vec2(RoundedCenter(parts.front())) + 0.5f);
      EXPECT_TRUE(exit == glm::vec2(last) || exit == glm::vec2(RoundedCenter(parts.back())) + 0.5f);
      EXPECT_TRUE(d.dungeonData->WalkableCells.Contains(glm::ivec2(glm::floor(at))));
      EXPECT_TRUE(d.dungeonData->WalkableCells.Contains(glm::ivec2(glm::floor(exit))));
      // Only walked rooms are recorded; plain rectangular ones leave the list empty. As the runs
      // share one record, the exact count also shows that rooms of earlier floors don't pile up.
      EXPECT_EQ(d.dungeonData->Rooms->size(), c.walkRooms ? parts.size() : 0u);

      // The first room grows from (or is laid around) the rounded centre the player stands on.
      ExpectAllFloorReachable(d, RoundedCenter(parts.front()));

      // Every side neighbour of the walkable area is a painted wall on one of the wall layers.
      for (const engine::TileLayer* layer : {d.floor, d.corridor})
        for (const auto& cell : layer->filledCells())
          for (glm::ivec2 dir : {glm::ivec2(0, 1), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(-1, 0)}) {
            const glm::ivec2 n = cell.cell + dir;
            if (!d.floor->HasTile(n) && !d.corridor->HasTile(n)) {
              EXPECT_TRUE(d.wall->HasTile(n) || d.upWall->HasTile(n)) << n.x << "," << n.y;
            }
          }
      // The corridor layer holds exactly the recorded path.
      ASSERT_EQ(d.corridor->tileCount(), d.dungeonData->Path->size());
      // Compared by index, so the tiles must also follow the order of the recorded path.
      for (std::size_t i = 0; i < d.corridor->tileCount(); ++i)
        EXPECT_EQ(d.corridor->filledCells()[i].cell, (*d.dungeonData->Path)[i]);
    }
  }
}

TEST_F(RoomFirstFloor, AFloorOfOneRoomKeepsItsExitAwayFromTheStart) {
  // Too small to split: one partition, whose centre is the start; the exit goes to the room's far end.
  d.generator->dungeonWidth = 12;
  // A split needs two parts of at least 7 cells, 14 in all, and neither side of 12 has room for
  // that.
  d.generator->dungeonHeight = 12;
  d.generator->minRoomWidth = 7;
  d.generator->minRoomHeight = 7;
  for (const bool walkRooms : {true, false})
    for (int seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << "walk " << walkRooms << " seed " << seed);
      d.generator->randomWalkRooms = walkRooms;
      engine::Random::Seed(static_cast<std::uint64_t>(seed));
      d.generator->GenerateDungeon();
      ASSERT_EQ(d.generator->partitions().size(), 1u);
      const glm::vec2 at(player->transform().position()), exit = d.generator->levelPosition;
      EXPECT_TRUE(d.dungeonData->WalkableCells.Contains(glm::ivec2(glm::floor(exit))));
      // The exit is kept twice, as a world point and as a cell, and the two must agree.
      EXPECT_EQ(d.dungeonData->ExitCell, glm::ivec2(glm::floor(exit)));
      EXPECT_GE(glm::length(exit - at), 2.5f) << "the exit waits beside the start";
    }
}

TEST_F(RoomFirstFloor, TheWallSetsMatchTheWallLayers) {
  d.generator->randomWalkRooms = true;
  d.generator->GenerateDungeon();
  const auto& up = d.roomDataExtractor->upWallPosition;
  const auto& all = d.roomDataExtractor->allWallPosition;
  // Equal sizes plus containment make the sets equal without relying on order. Despite its name,
  // allWallPosition is matched with the wall layer alone; the top walls have their own set.
  ASSERT_EQ(up.size(), d.upWall->tileCount());
  for (const auto& c : d.upWall->filledCells()) EXPECT_TRUE(up.Contains(c.cell));
  ASSERT_EQ(all.size(), d.wall->tileCount());
  for (const auto& c : d.wall->filledCells()) EXPECT_TRUE(all.Contains(c.cell));
}

TEST_F(RoomFirstFloor, TheExitFollowsTheLastPartitionEveryFrame) {
  d.generator->GenerateDungeon();
  // The odd z shows that the whole position is written each frame: z returns to 0 along with x and
  // y.
  exit->transform().SetPosition({-50.0f, -50.0f, 3.0f});
  eng().RunFrame();
  EXPECT_EQ(exit->transform().position(), glm::vec3(d.generator->levelPosition, 0.0f));
}

TEST_F(RoomFirstFloor, AnExplicitPlayerIsPlacedInsteadOfTheTaggedOne) {
  engine::GameObject* other = engine::CreateGameObject("Hero");
  other->transform().SetPosition({0.0f, 0.0f, -2.0f});
  d.generator->player = other;
  d.generator->GenerateDungeon();
  const glm::vec3 first = d.generator->partitions().front().center();
  // Only x and y are taken from the partition's centre; the object keeps its own depth of -2.
  EXPECT_EQ(other->transform().position(), glm::vec3(first.x, first.y, -2.0f));
  EXPECT_EQ(player->transform().position(), glm::vec3(0.0f));
}

TEST_F(RoomFirstFloor, APhysicsBodyIsMovedAsABody) {
  auto* body = player->AddComponent<engine::Rigidbody2D>();
  player->transform().SetPosition({-30.0f, 12.0f, 1.5f});
  d.generator->GenerateDungeon();
  const glm::vec3 first = d.generator->partitions().front().center();
  // Body and transform are both read before any frame has run, so the move must reach both at
  // once. The depth of 1.5 survives, as the body holds only two coordinates.
  EXPECT_EQ(body->position(), glm::vec2(first.x, first.y));
  EXPECT_EQ(player->transform().position(), glm::vec3(first.x, first.y, 1.5f));
  eng().RunFrame();  // and it stays there once the physics world has stepped
  EXPECT_EQ(body->position(), glm::vec2(first.x, first.y));
}

TEST_F(RoomFirstFloor, ARectangleBelowTheMinimumBuildsNothingAndSaysWhy) {
  d.generator->randomWalkRooms = true;
  d.generator->GenerateDungeon();  // a floor to be cleared
  eng().RunFrames(70);             // past its second rooms-ready
  const std::size_t oldRooms = d.dungeonData->Rooms->size();
  // A spot off the floor, so that any later placement of the player would show.
  player->transform().SetPosition({-9.0f, -9.0f, 0.0f});
  d.generator->dungeonWidth = 3;
  // Counting starts after the first floor's firings are over, so a raise seen here could only come
  // from the failed run.
  int raised = 0;
  auto sub = d.roomDataExtractor->OnFinishedRoomProcessing.Subscribe([&] { ++raised; });
  engine::LogCapture log;

  d.generator->GenerateDungeon();

  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"The dungeon rectangle 3 x 20 is smaller than the minimum room size 4 x 4: "
                                     "no floor was generated"});
  EXPECT_TRUE(d.generator->partitions().empty());
  // The old tiles are gone although nothing new was built, while the room records below are kept.
  // The top-wall layer is left out of the sum because the generator doesn't clear it.
  EXPECT_EQ(d.floor->tileCount() + d.corridor->tileCount() + d.wall->tileCount(), 0u);
  EXPECT_EQ(player->transform().position(), glm::vec3(-9.0f, -9.0f, 0.0f));
  EXPECT_EQ(d.dungeonData->Rooms->size(), oldRooms);
  eng().RunFrames(90);
  EXPECT_EQ(raised, 0);
}

TEST_F(RoomFirstFloor, TheSameSeedPaintsTheSameFloor) {
  d.generator->randomWalkRooms = true;
  const auto paint = [&] {
    engine::Random::Seed(77);
    d.generator->GenerateDungeon();
    // The tiles are compared by address, which works because both runs paint from the same tile
    // set. A vector also fixes the order, so the cells must be painted in the same sequence.
    std::vector<std::pair<glm::ivec2, const engine::Tile*>> out;
    for (const engine::TileLayer* l : {d.floor, d.corridor, d.wall, d.upWall})
      for (const auto& c : l->filledCells()) out.emplace_back(c.cell, c.tile);
    return out;
  };
  const auto a = paint();
  d.upWall->ClearAllTiles();  // the top-wall layer is never cleared by the generator
  EXPECT_EQ(paint(), a);
}

TEST_F(RoomFirstFloor, AGeneratorWithoutARecordMakesItsOwn) {
  auto* gen = engine::CreateGameObject("Bare")->AddComponent<RoomFirstDungeonGenerator>();
  gen->tilemapVisualizer = d.visualizer;
  gen->randomWalkRooms = true;
  // The fixture's record is destroyed and a frame is run before generating, so that the bare
  // generator can't pick it up and has to add one to its own object.
  engine::Destroy(&d.dungeonData->gameObject());
  eng().RunFrame();
  gen->GenerateDungeon();
  ASSERT_TRUE(gen->dungeonData);
  EXPECT_EQ(&gen->dungeonData->gameObject(), &gen->gameObject());
  EXPECT_EQ(gen->dungeonData->Rooms->size(), gen->partitions().size());
}

TEST_F(DungeonTest, AGeneratorWithoutAPainterLogsAndBuildsNothing) {
  d.generator->tilemapVisualizer = nullptr;
  engine::LogCapture log;
  d.generator->GenerateDungeon();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "TilemapVisualizer not found on RoomFirstDungeonGenerator"));
  EXPECT_TRUE(d.generator->partitions().empty());
}

// ---- corridor-first

TEST(CorridorFirstRooms, RoomCountsRoundHalvesToEven) {
  // The products are 2.5, 3.5, 4.8, 3 and 0.4. The two halves go to the even neighbours 2 and 4,
  // where rounding halves up would give 3 for the first. A small share of few junctions can come
  // to no room at all.
  EXPECT_EQ(RoomCountFor(0.5f, 5), 2);
  EXPECT_EQ(RoomCountFor(0.5f, 7), 4);
  EXPECT_EQ(RoomCountFor(0.8f, 6), 5);
  EXPECT_EQ(RoomCountFor(1.0f, 3), 3);
  EXPECT_EQ(RoomCountFor(0.1f, 4), 0);
}

TEST_F(DungeonTest, CorridorsEndingOnOneCellMakeOneJunction) {
  auto* gen = engine::CreateGameObject("Corridors")->AddComponent<OpenCorridorFirst>();
  gen->corridorLength = 0;  // every corridor ends where it starts
  gen->corridorCount = 3;
  CellSet floor, junctions;
  gen->CreatCorridors(floor, junctions);
  EXPECT_EQ(junctions.cells(), (Cells{{0, 0}}));
}

TEST_F(DungeonTest, DeadEndsAreCellsWithExactlyOneNeighbour) {
  auto* gen = engine::CreateGameObject("Corridors")->AddComponent<OpenCorridorFirst>();
  // An L: (0,0)-(0,2) up, then (1,2)-(2,2) right; plus a lone cell, which has no neighbour at all.
  const CellSet floor{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {9, 9}};
  // The corner (0,2) has two neighbours and (9,9) has none, so neither counts. The result keeps
  // the order of the floor set.
  EXPECT_EQ(gen->FindAllDeadEnds(floor), (Cells{{0, 0}, {2, 2}}));
}

TEST_F(DungeonTest, ADeadEndInsideAnEarlierRoomGetsNoRoom) {
  auto* gen = engine::CreateGameObject("Corridors")->AddComponent<OpenCorridorFirst>();
  gen->dungeonData = d.dungeonData;
  CellSet rooms;
  gen->creatRoomsAtDeadEnd({{0, 0}}, rooms);
  ASSERT_EQ(d.dungeonData->Rooms->size(), 1u);
  // This cell is already covered by the first room, so the second call must pass over it; the cell
  // at (100,100) lies far outside.
  const glm::ivec2 inside = rooms[rooms.size() - 1];
  gen->creatRoomsAtDeadEnd({inside, {100, 100}}, rooms);
  EXPECT_EQ(d.dungeonData->Rooms->size(), 2u);  // only the far dead end grew a room
  EXPECT_TRUE(rooms.Contains({100, 100}));
}

TEST_F(DungeonTest, TheCorridorFirstFloorIsOneConnectedPiece) {
  auto* gen = engine::CreateGameObject("Corridors")->AddComponent<CorridorFirstDungeonGenerator>();
  gen->tilemapVisualizer = d.visualizer;
  gen->dungeonData = d.dungeonData;
  for (int seed = 1; seed <= 10; ++seed) {
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    // The record is emptied by hand before each run here, so the room count below belongs to this
    // floor alone.
    d.dungeonData->Reset();
    gen->GenerateDungeon();
    // This generator puts its corridors on the floor layer, so the corridor layer stays empty and
    // the reachability check works from floor tiles alone, starting at the origin.
    EXPECT_EQ(d.corridor->tileCount(), 0u);
    ExpectAllFloorReachable(d, {0, 0});
    // Junction rooms are 0.8 of the junctions, rounded; dead-end rooms come on top.
    EXPECT_LE(gen->roomsDictionry.size(), d.dungeonData->Rooms->size());
    for (glm::ivec2 junction : gen->roomsDictionry.keys()) EXPECT_TRUE(d.floor->HasTile(junction));
  }
}

}  // namespace
