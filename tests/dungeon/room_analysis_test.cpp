/*
 * Sorts the floor cells of rooms into near-wall, corner and inner sets and compares the result
 * with hand-worked cells, then tests the rooms-ready event, the record's reset and the
 * breadth-first room graph. The small tests put rooms into the fixture's record through AddRoom,
 * add any corridor cells, and only then call ProcessRooms, which fills the sets on those same room
 * objects. The tests on generated floors seed the random source first, so a failing floor can be
 * built again. SortAsWritten is a slow, literal second form of the rule that ProcessRooms is
 * measured against.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dungeon/dungeon_data.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/room_graph.h"
#include "dungeon_fixture.h"
#include "engine/object/api.h"

namespace {

using dungeon_testing::DungeonTest;
using Cells = std::vector<glm::ivec2>;

// The floor is copied into the room, and the returned pointer shares the room with the record's
// list, so a test sees what ProcessRooms writes. An empty floor has no floor[0], hence the (0, 0)
// in its place.
std::shared_ptr<Room> AddRoom(DungeonData& data, const CellSet& floor) {
  auto room = std::make_shared<Room>(floor.empty() ? glm::ivec2(0) : floor[0], std::make_shared<CellSet>(floor));
  data.Rooms->push_back(room);
  return room;
}

// Cells go in column by column: (0, 0), (0, 1), (0, 2), (1, 0) and so on. The expected vectors
// below are compared in order, so changing the loops can break them.
CellSet Square3() {
  CellSet s;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) s.Add({x, y});
  return s;
}

TEST_F(DungeonTest, AThreeByThreeRoomHasOneInnerCellFourEdgesAndFourCorners) {
  auto room = AddRoom(*d.dungeonData, Square3());
  d.roomDataExtractor->ProcessRooms();
  EXPECT_EQ(room->InnerTiles.cells(), (Cells{{1, 1}}));
  // (0, 0) lacks its left and lower neighbours, so 4 - 2 = 2 remain and it is a corner. (1, 2)
  // lacks only the upper one, keeps 3 and stays a near-wall cell.
  EXPECT_EQ(room->CornerTiles.cells(), (Cells{{0, 0}, {0, 2}, {2, 0}, {2, 2}}));
  EXPECT_EQ(room->NearWallTilesUp.cells(), (Cells{{1, 2}}));
  EXPECT_EQ(room->NearWallTilesDown.cells(), (Cells{{1, 0}}));
  EXPECT_EQ(room->NearWallTilesLeft.cells(), (Cells{{0, 1}}));
  EXPECT_EQ(room->NearWallTilesRight.cells(), (Cells{{2, 1}}));
}

TEST_F(DungeonTest, AOneWideStripIsAllCorners) {
  auto room = AddRoom(*d.dungeonData, CellSet{{0, 0}, {0, 1}, {0, 2}});
  d.roomDataExtractor->ProcessRooms();
  // The middle cell (0, 1) has neighbours above and below but none at its sides, which makes 2 and
  // so a corner; the end cells have 1. Since corners are taken out of the near-wall lists, those
  // end up empty.
  EXPECT_EQ(room->CornerTiles.cells(), (Cells{{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_TRUE(room->NearWallTilesUp.empty());
  EXPECT_TRUE(room->NearWallTilesDown.empty());
  EXPECT_TRUE(room->NearWallTilesLeft.empty());
  EXPECT_TRUE(room->NearWallTilesRight.empty());
  EXPECT_TRUE(room->InnerTiles.empty());
}

TEST_F(DungeonTest, CorridorCellsLeaveOnlyTheCornerSet) {
  auto room = AddRoom(*d.dungeonData, Square3());
  d.dungeonData->Path->Add({0, 0});  // a corner
  d.dungeonData->Path->Add({1, 0});  // a near-wall cell
  d.dungeonData->Path->Add({1, 1});  // the inner cell
  d.roomDataExtractor->ProcessRooms();
  EXPECT_FALSE(room->CornerTiles.Contains({0, 0}));
  // (0, 0) left the near-wall lists for being a corner and the corner set for being a corridor
  // cell, so it is in no set at all.
  for (const CellSet* s : {&room->NearWallTilesUp, &room->NearWallTilesDown, &room->NearWallTilesLeft,
                           &room->NearWallTilesRight, &room->InnerTiles})
    EXPECT_FALSE(s->Contains({0, 0}));
  EXPECT_TRUE(room->NearWallTilesDown.Contains({1, 0}));
  EXPECT_TRUE(room->InnerTiles.Contains({1, 1}));
}

TEST_F(DungeonTest, AnalysingTheSameRoomsAgainChangesNothing) {
  engine::Random::Seed(5);
  d.generator->randomWalkRooms = true;
  d.generator->dungeonWidth = d.generator->dungeonHeight = 40;
  d.generator->GenerateDungeon();
  ASSERT_FALSE(d.dungeonData->Rooms->empty());
  // The sets are held by value, so the second analysis cannot change what it is compared with.
  std::vector<std::vector<CellSet>> first;
  const auto sets = [](const Room& r) {
    return std::vector<CellSet>{r.NearWallTilesUp,    r.NearWallTilesDown, r.NearWallTilesLeft,
                                r.NearWallTilesRight, r.CornerTiles,       r.InnerTiles};
  };
  for (const auto& r : *d.dungeonData->Rooms) first.push_back(sets(*r));
  d.roomDataExtractor->ProcessRooms();
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(sets(*(*d.dungeonData->Rooms)[i]), first[i]) << i;
}

// Room analysis as the rule reads, adding to whatever the lists hold: each side's list, then corners and inner
// cells, then no corner in a near-wall list and no corridor cell in the corner list.
void SortAsWritten(Room& room, const CellSet& path) {
  const CellSet& floor = room.FloorTiles();
  for (glm::ivec2 cell : floor) {
    // Starts from four and loses one for each side without floor, so 4 means inner, 3 near one
    // wall, and 2 or fewer a corner.
    int neighbours = 4;
    const std::pair<glm::ivec2, CellSet*> sides[] = {{{0, 1}, &room.NearWallTilesUp},
                                                     {{0, -1}, &room.NearWallTilesDown},
                                                     {{1, 0}, &room.NearWallTilesRight},
                                                     {{-1, 0}, &room.NearWallTilesLeft}};
    for (const auto& [d, list] : sides)
      if (!floor.Contains(cell + d)) {
        list->Add(cell);
        --neighbours;
      }
    if (neighbours <= 2) room.CornerTiles.Add(cell);
    if (neighbours == 4) room.InnerTiles.Add(cell);
  }
  // This has to wait until the whole floor is sorted, and has to come before the corridor cells
  // leave the corner set. Otherwise a corner on a corridor would stay in its near-wall lists.
  for (CellSet* list :
       {&room.NearWallTilesUp, &room.NearWallTilesDown, &room.NearWallTilesLeft, &room.NearWallTilesRight})
    list->ExceptWith(room.CornerTiles);
  room.CornerTiles.ExceptWith(path);
}

TEST_F(DungeonTest, AnalysisAddsToFilledListsAsTheRuleReadsOverManyFloors) {
  // Pointers in a fixed order, so that index l means the same set in both rooms. In the failure
  // message 0 to 3 are up, down, left and right, 4 is the corners and 5 the inner cells.
  const auto lists = [](Room& r) {
    return std::vector<CellSet*>{&r.NearWallTilesUp,    &r.NearWallTilesDown, &r.NearWallTilesLeft,
                                 &r.NearWallTilesRight, &r.CornerTiles,       &r.InnerTiles};
  };
  d.generator->randomWalkRooms = true;
  d.generator->dungeonWidth = d.generator->dungeonHeight = 48;
  d.generator->minRoomWidth = d.generator->minRoomHeight = 10;
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    engine::Random::Seed(seed);
    d.generator->GenerateDungeon();
    // Fresh lists, then lists that already hold cells: some of this room's floor (sorted differently) and cells
    // from nowhere, in an order of their own.
    for (int filled = 0; filled < 2; ++filled) {
      std::vector<Room> expected;
      for (const auto& r : *d.dungeonData->Rooms) {
        for (CellSet* l : lists(*r)) l->Clear();
        if (filled)
          for (CellSet* l : lists(*r)) {
            const CellSet& floor = r->FloorTiles();
            // The six draws may hit the same cell twice, so a list can start with fewer than six
            // floor cells.
            for (std::size_t i = 0; i < 6; ++i)
              l->Add(floor[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(floor.size())))]);
            l->Add({-1000 + engine::Random::Range(0, 5), 7});
          }
        // Copied after the filling, so both sorters begin with the same contents. Every
        // expectation must be ready before ProcessRooms runs, as it handles all the rooms in one
        // call.
        expected.push_back(*r);
        SortAsWritten(expected.back(), *d.dungeonData->Path);
      }
      d.roomDataExtractor->ProcessRooms();
      for (std::size_t i = 0; i < expected.size(); ++i) {
        Room& got = *(*d.dungeonData->Rooms)[i];
        const auto want = lists(expected[i]), have = lists(got);
        for (std::size_t l = 0; l < want.size(); ++l)
          ASSERT_EQ(*have[l], *want[l]) << "seed " << seed << ", room " << i << ", list " << l << ", filled " << filled;
      }
    }
  }
}

TEST_F(DungeonTest, NeighboursCountOnlyTheRoomsOwnFloor) {
  // If the other room's floor counted, (0, 1) would have three neighbours and drop out of the
  // corners.
  auto left = AddRoom(*d.dungeonData, CellSet{{0, 0}, {0, 1}, {0, 2}});
  auto right = AddRoom(*d.dungeonData, CellSet{{1, 0}, {1, 1}, {1, 2}});
  d.roomDataExtractor->ProcessRooms();
  // Touching another room does not make a cell inner; both strips stay all corners.
  EXPECT_EQ(left->CornerTiles.size(), 3u);
  EXPECT_EQ(right->CornerTiles.size(), 3u);
}

TEST_F(DungeonTest, RoomsReadyIsRaisedAtOnceAndAgainOneSecondLater) {
  int raised = 0;
  // The token has to stay in scope, because the listener is removed when it is destroyed.
  auto sub = d.roomDataExtractor->OnFinishedRoomProcessing.Subscribe([&] { ++raised; });
  d.roomDataExtractor->ProcessRooms();
  EXPECT_EQ(raised, 1);
  eng().RunFrames(55);  // 0.92 s
  EXPECT_EQ(raised, 1);
  eng().RunFrames(10);  // 1.08 s
  EXPECT_EQ(raised, 2);
  // Two more seconds show that the delayed raise comes once and does not repeat.
  eng().RunFrames(120);
  EXPECT_EQ(raised, 2);
}

TEST_F(DungeonTest, ARoomsReadyListenerLastsAsLongAsItsToken) {
  int first = 0, second = 0;
  // Runs before anyone subscribes, so the immediate raise is already over and only the delayed one
  // is pending.
  d.roomDataExtractor->ProcessRooms();
  {
    auto a = d.roomDataExtractor->OnFinishedRoomProcessing.Subscribe([&] { ++first; });
    auto b = d.roomDataExtractor->OnFinishedRoomProcessing.Subscribe([&] { ++second; });
    b.Remove();
  }                     // `a` goes too
  eng().RunFrames(70);  // the delayed raise finds no listener
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(d.roomDataExtractor->OnFinishedRoomProcessing.empty());
  // A token that outlives its event removes nothing and does not crash.
  engine::Subscription late;
  {
    engine::Event<> gone;
    late = gone.Subscribe([] {});
  }
  late.Remove();
}

TEST_F(DungeonTest, WithoutADungeonRecordAnalysisRaisesNothing) {
  auto* lone = engine::CreateGameObject("Lone")->AddComponent<RoomDataExtractor>();
  engine::Destroy(&d.dungeonData->gameObject());
  // The extractor picked up the record when it was created, so that reference has to be cleared as
  // well as the record's object destroyed.
  lone->dungeonData = nullptr;
  int raised = 0;
  auto sub = lone->OnFinishedRoomProcessing.Subscribe([&] { ++raised; });
  lone->ProcessRooms();
  // 1.5 seconds, enough for a delayed raise to show itself had one been scheduled.
  eng().RunFrames(90);
  EXPECT_EQ(raised, 0);
}

TEST_F(DungeonTest, TheExtractorFindsTheScenesRecordWhenCreated) {
  auto* late = engine::CreateGameObject("Late")->AddComponent<RoomDataExtractor>();
  EXPECT_EQ(late->dungeonData.get(), d.dungeonData);
}

TEST_F(DungeonTest, ResetDestroysPropsAndEnemiesAndStartsANewList) {
  auto room = AddRoom(*d.dungeonData, Square3());
  engine::GameObject* prop = engine::CreateGameObject("Crate");
  engine::GameObject* enemy = engine::CreateGameObject("Enemy");
  room->PropObjectReferences.push_back(prop);
  room->EnemiesInTheRoom.push_back(enemy);
  room->EnemiesInTheRoom.push_back(nullptr);  // an enemy that already went away
  d.dungeonData->Path->Add({5, 5});
  // This copy of the pointer still leads to the old list after Reset has put a new one in the
  // record.
  const auto oldRooms = d.dungeonData->Rooms;
  // The references turn false once their objects are destroyed, while the raw pointers must not be
  // followed after Reset.
  const engine::Ref<engine::GameObject> propRef(prop), enemyRef(enemy);

  d.dungeonData->Reset();

  EXPECT_FALSE(propRef);
  EXPECT_FALSE(enemyRef);
  EXPECT_TRUE(d.dungeonData->Rooms->empty());
  EXPECT_TRUE(d.dungeonData->Path->empty());
  ASSERT_EQ(oldRooms->size(), 1u);  // the old list keeps its rooms
  EXPECT_EQ((*oldRooms)[0], room);
}

TEST(RoomGraph, BreadthFirstFromTheStartSkipsOccupiedCells) {
  // A 3x2 block:  (0,1) (1,1) (2,1)
  //               (0,0) (1,0) (2,0)
  CellSet floor{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  const RoomGraph graph(floor);
  EXPECT_EQ(*graph.graph.Find({1, 0}), (Cells{{1, 1}, {2, 0}, {0, 0}}));  // up, right, down, left

  // The result maps each reached cell to the cell it was reached from, with the keys in visiting
  // order. The start is its own predecessor.
  const auto all = graph.RunBFS({0, 0}, CellSet{});
  EXPECT_EQ(all.keys().cells(), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
  EXPECT_EQ(*all.Find({0, 0}), glm::ivec2(0, 0));
  // (0, 1) is queued before (1, 0) because up comes before right, so it is the one that reaches
  // (1, 1) first.
  EXPECT_EQ(*all.Find({1, 1}), glm::ivec2(0, 1));

  // Blocking the middle column cuts the right column off.
  const auto cut = graph.RunBFS({0, 0}, CellSet{{1, 0}, {1, 1}});
  EXPECT_EQ(cut.keys().cells(), (Cells{{0, 0}, {0, 1}}));
}

TEST(RoomGraph, AStartWithEveryNeighbourOccupiedReachesOnlyItself) {
  const RoomGraph graph(CellSet{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}});
  // The start is listed as occupied too and is still reached: occupancy only keeps the search from
  // entering neighbours.
  const auto reached = graph.RunBFS({0, 0}, CellSet{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}});
  EXPECT_EQ(reached.keys().cells(), (Cells{{0, 0}}));
}

TEST(RoomGraph, AStartOutsideTheFloorReachesOnlyItself) {
  const RoomGraph graph(CellSet{{0, 0}, {1, 0}});
  // (5, 5) has no entry in the graph, so the search reports the start and finds nowhere to go from
  // it.
  const auto reached = graph.RunBFS({5, 5}, CellSet{});
  EXPECT_EQ(reached.keys().cells(), (Cells{{5, 5}}));
}

}  // namespace
