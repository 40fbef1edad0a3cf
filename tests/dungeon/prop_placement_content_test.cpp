// Prop placement: footprints per origin corner, where objects stand, quantities, clusters, the chances, the
// order of the room steps and the finished event.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "dungeon/furnish_setup.h"
#include "dungeon/prop_placement_manager.h"
#include "engine/data/files.h"
#include "engine/physics/capsule_collider2d.h"
#include "furnish_fixture.h"

namespace {

using furnish_testing::Block;
using furnish_testing::MakeProp;
using Cells = std::vector<glm::ivec2>;

// Runs the placement manager on small hand-made rooms, either one step at a time or through
// ProcessRooms. A test shapes a prop with MakeProp, lets the manager place it, then reads the
// result from the room: PropPositions holds the cells taken, PropObjectReferences the objects in
// the order they were made. Where luck is not the subject, a prop has IsBox off and a chance of 1,
// so that its own chance decides and the outcome is fixed.
class PropPlacementTest : public furnish_testing::FurnishTest {
 protected:
  void SetUp() override {
    FurnishTest::SetUp();
    manager = engine::CreateGameObject("PropPlacementManager")->AddComponent<PropPlacementManager>();
  }
  // Objects stand at the middle of their size: a 1 × 1 prop on cell (3, 3) is at (3.5, 3.5).
  // Flooring that gives the cell back, which several tests use; for larger props it does not hold.
  static glm::vec2 At(const engine::Ref<engine::GameObject>& o) { return glm::vec2(o->transform().position()); }
  PropPlacementManager* manager = nullptr;
};

// TryToFitProp returns the footprint cells it found among the candidates, not a yes or no. A
// result shorter than the prop's area means it does not fit: in the second case only (5, 3) of the
// two needed cells comes back.
TEST(PropFitTest, FootprintCellsPerOriginCorner) {
  const auto twoByOne = MakeProp("bench", [](Prop& p) { p.PropSize = {2, 1}; });
  const auto twoByTwo = MakeProp("table", [](Prop& p) { p.PropSize = {2, 2}; });
  // Ten by ten leaves room on every side of (5, 3), so in the 2 × 2 cases the corner alone decides
  // the cells.
  const CellSet everything = *Block({0, 0}, 10, 10);
  struct Case {
    const Prop* prop;
    CellSet candidates;
    PlacementOriginCorner corner;
    Cells expected;
  };
  // The named corner of the prop lies on the origin and the footprint grows away from it. For 2 ×
  // 2 on (5, 3), TopLeft grows right and down to x 5..6 and y 2..3, while BottomRight grows left
  // and up to x 4..5 and y 3..4. The lists are compared in order: x first, then y, both rising.
  const Case cases[] = {
      // A 2 × 1 prop with its top-right corner on (5, 3) needs (4, 3) and (5, 3).
      {twoByOne.get(), {{4, 3}, {5, 3}}, PlacementOriginCorner::TopRight, {{4, 3}, {5, 3}}},
      {twoByOne.get(), {{5, 3}, {6, 3}}, PlacementOriginCorner::TopRight, {{5, 3}}},
      {twoByOne.get(), {{5, 3}, {6, 3}}, PlacementOriginCorner::BottomLeft, {{5, 3}, {6, 3}}},
      {twoByTwo.get(), everything, PlacementOriginCorner::BottomLeft, {{5, 3}, {5, 4}, {6, 3}, {6, 4}}},
      {twoByTwo.get(), everything, PlacementOriginCorner::BottomRight, {{4, 3}, {4, 4}, {5, 3}, {5, 4}}},
      {twoByTwo.get(), everything, PlacementOriginCorner::TopLeft, {{5, 2}, {5, 3}, {6, 2}, {6, 3}}},
      {twoByTwo.get(), everything, PlacementOriginCorner::TopRight, {{4, 2}, {4, 3}, {5, 2}, {5, 3}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PropPlacementManager::TryToFitProp(*c.prop, c.candidates, {5, 3}, c.corner), c.expected)
        << "corner " << static_cast<int>(c.corner);
}

// The cells recorded and the place of the object follow different rules. The footprint runs left
// from its top-right corner, (4, 3) and (5, 3), while the object is set from the origin cell plus
// half its size: 5 + 2/2 = 6 and 3 + 1/2 = 3.5.
TEST_F(PropPlacementTest, ObjectStandsWithItsLowerLeftOnTheCellWhateverCornerFitted) {
  Room& room = AddRoom({5, 3}, Block({0, 0}, 10, 10));
  const auto bench = MakeProp("bench", [](Prop& p) { p.PropSize = {2, 1}; });
  // (4, 3) is tried first but its top-right footprint needs (3, 3); (5, 3) fits over (4, 3) and (5, 3).
  ASSERT_TRUE(manager->TryPlacingPropBruteForce(room, *bench, {{4, 3}, {5, 3}}, PlacementOriginCorner::TopRight));
  ASSERT_EQ(room.PropObjectReferences.size(), 1u);
  EXPECT_EQ(At(room.PropObjectReferences[0]), glm::vec2(6.0f, 3.5f));  // over (5, 3) and (6, 3)
  EXPECT_EQ(room.PropPositions, (CellSet{{5, 3}, {4, 3}}));
  EXPECT_EQ(room.PropObjectReferences[0]->transform().parent(), &manager->transform());
  // Neither origin fits: (4, 3) still lacks (3, 3), and (7, 3) lacks (6, 3), which is not offered.
  // The call then reports false.
  EXPECT_FALSE(manager->TryPlacingPropBruteForce(room, *bench, {{4, 3}, {7, 3}}, PlacementOriginCorner::TopRight));
}

TEST_F(PropPlacementTest, ColliderPropsGetACapsuleLaidAlongTheirLongSide) {
  Room& room = AddRoom({0, 0}, Block({0, 0}, 6, 6));
  const auto wide = MakeProp("cart", [](Prop& p) {
    p.PropSize = {2, 1};
    p.isCol = true;
  });
  const auto tall = MakeProp("shelf", [](Prop& p) {
    p.PropSize = {1, 2};
    p.isCol = true;
  });
  const auto flat = MakeProp("rug", [](Prop& p) { p.isCol = false; });
  // Calling this step directly skips the fit test and the chance, so each prop surely gets its
  // object.
  auto* w = manager->PlacePropGameObjectAt(room, {0, 0}, *wide);
  auto* t = manager->PlacePropGameObjectAt(room, {3, 0}, *tall);
  auto* f = manager->PlacePropGameObjectAt(room, {5, 5}, *flat);
  // The collider sits beside the sprite renderer, on the template's child.
  auto* wc = w->GetComponentInChildren<engine::CapsuleCollider2D>();
  auto* tc = t->GetComponentInChildren<engine::CapsuleCollider2D>();
  ASSERT_TRUE(wc && tc);
  EXPECT_EQ(wc->gameObject().name(), "Picture");
  // The capsule is 0.8 of the prop's size on each axis, 2 × 0.8 = 1.6 by 1 × 0.8 = 0.8, and its
  // direction follows the longer one.
  EXPECT_EQ(wc->size(), glm::vec2(1.6f, 0.8f));
  EXPECT_EQ(wc->direction(), engine::CapsuleDirection2D::Horizontal);
  EXPECT_EQ(tc->size(), glm::vec2(0.8f, 1.6f));
  EXPECT_EQ(tc->direction(), engine::CapsuleDirection2D::Vertical);
  EXPECT_FALSE(wc->isTrigger());
  EXPECT_EQ(f->GetComponentInChildren<engine::CapsuleCollider2D>(), nullptr);
}

TEST_F(PropPlacementTest, QuantityBoundsAreBothIncluded) {
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{1, 3}}) {
    // Slot n counts the runs that placed n objects. Four or more share the last slot, so a run
    // that overshoots is seen as a failure instead of writing past the end.
    std::vector<int> seen(5, 0);
    // With the range 1..3 and even draws, a given quantity is missed by all 60 runs with a chance
    // of (2/3)^60, so a failure here points at the bounds and not at luck.
    for (int run = 0; run < 60; ++run) {
      data->Reset();  // a new floor each run: props never stack on an earlier run's
      Room& room = AddRoom({0, 0}, Block({0, 0}, 8, 8));
      const auto crate = MakeProp("crate", [&](Prop& p) {
        p.PlacementQuantityMin = c.min;
        p.PlacementQuantityMax = c.max;
        p.IsBox = false;
        p.cornerPropPlacementChance = 1.0f;
      });
      manager->PlaceProps(room, {crate.get()}, *Block({0, 0}, 8, 8), PlacementOriginCorner::BottomLeft);
      ++seen[std::min<std::size_t>(room.PropObjectReferences.size(), 4)];
    }
    for (int n = 0; n < 5; ++n)
      EXPECT_EQ(seen[n] > 0, n >= c.min && n <= c.max) << "quantity " << c.min << ".." << c.max << ", " << n;
  }
}

TEST_F(PropPlacementTest, PlacingStopsAtTheFirstCopyThatDoesNotFit) {
  Room& room = AddRoom({0, 0}, Block({0, 0}, 3, 1));
  const auto bench = MakeProp("bench", [](Prop& p) {
    p.PropSize = {2, 1};
    // Three copies are asked for so that the lack of room ends the placing, not the quantity.
    // Wherever the first bench lies on the strip, at x 0..1 or 1..2, it leaves a single cell.
    p.PlacementQuantityMin = p.PlacementQuantityMax = 3;
    p.IsBox = false;
    p.cornerPropPlacementChance = 1.0f;
  });
  manager->PlaceProps(room, {bench.get()}, room.FloorTiles(), PlacementOriginCorner::BottomLeft);
  EXPECT_EQ(room.PropObjectReferences.size(), 1u);  // the strip holds one bench; the second try fails
}

TEST_F(PropPlacementTest, PathCellsAndTakenCellsAreNeverUsed) {
  *data->Path = {{1, 0}, {1, 1}, {1, 2}};
  Room& room = AddRoom({0, 0}, Block({0, 0}, 3, 3));
  room.PropPositions.Add({2, 2});
  const auto crate = MakeProp("crate", [](Prop& p) {
    // As many copies as the block has cells, so every cell that may be used is filled and a
    // forbidden one would be too if it were let through.
    p.PlacementQuantityMin = p.PlacementQuantityMax = 9;
    p.IsBox = false;
    p.cornerPropPlacementChance = 1.0f;
  });
  manager->PlaceProps(room, {crate.get()}, room.FloorTiles(), PlacementOriginCorner::BottomLeft);
  EXPECT_EQ(room.PropObjectReferences.size(), 5u);  // 9 cells, 3 of path, 1 taken
  for (const auto& o : room.PropObjectReferences) EXPECT_NE(std::floor(At(o).x), 1.0f);
  // The five crates and the cell taken beforehand. Path cells are avoided but not recorded as
  // taken.
  EXPECT_EQ(room.PropPositions.size(), 6u);
}

TEST_F(PropPlacementTest, ClusterSizesFollowTheGroupCounts) {
  struct Case {
    int min, max;
    std::vector<std::size_t> members;  // every size a cluster may have
  };
  // The count is drawn from the minimum up to but not including the maximum, and one is subtracted
  // for the prop the cluster gathers around: 3..5 draws 3 or 4 and adds 2 or 3. Equal bounds give
  // that number less one, so 1..1 adds none. However large the draw, at most 8 are added, as
  // 20..30 shows.
  const Case cases[] = {{3, 5, {2, 3}}, {1, 1, {0}}, {4, 4, {3}}, {20, 30, {8}}};
  for (const Case& c : cases) {
    std::vector<std::size_t> seen;
    for (int run = 0; run < 40; ++run) {
      data->Reset();  // a new floor each run
      Room& room = AddRoom({5, 5}, Block({0, 0}, 11, 11));
      const auto pot = MakeProp("pot", [&](Prop& p) {
        p.PlaceAsGroup = true;
        p.GroupMinCount = c.min;
        p.GroupMaxCount = c.max;
      });
      // Stands in for the middle prop, which this step does not place itself. The objects counted
      // below are therefore only the ones around it.
      room.PropPositions.Add({5, 5});
      manager->PlaceGroupObject(room, {5, 5}, *pot, 2);
      if (std::find(seen.begin(), seen.end(), room.PropObjectReferences.size()) == seen.end())
        seen.push_back(room.PropObjectReferences.size());
    }
    // Sizes turn up in random order, so they are sorted before the comparison with the full list.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, c.members) << "group " << c.min << ".." << c.max;
  }
}

TEST_F(PropPlacementTest, ClustersStayOnFreeRoomFloorOffThePath) {
  *data->Path = {{4, 4}, {4, 5}, {4, 6}};
  Room& room = AddRoom({5, 5}, Block({3, 3}, 4, 3));  // x 3..6, y 3..5: the row y = 6 is no floor
  room.PropPositions = {{5, 5}, {6, 4}};
  const auto pot = MakeProp("pot", [](Prop& p) {
    p.PlaceAsGroup = true;
    // A group of 9 asks for 8 neighbours, far more than the two cells left, so both are certain to
    // be used.
    p.GroupMinCount = p.GroupMaxCount = 9;
  });
  // Of the 3 × 3 block around (5, 5), three cells are no floor, two are path and two are taken: (5, 4) and
  // (6, 5) are left. The first cluster takes both and records them, so later ones find nothing.
  for (int run = 0; run < 5; ++run) {
    manager->PlaceGroupObject(room, {5, 5}, *pot, 1);
    std::vector<glm::ivec2> cells;
    for (const auto& o : room.PropObjectReferences) cells.emplace_back(glm::floor(At(o)));
    // Sorting by x alone is enough here, as the two expected cells differ in x. A third or
    // repeated object would still make the lists unequal.
    std::sort(cells.begin(), cells.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
    EXPECT_EQ(cells, (Cells{{5, 4}, {6, 5}}));
  }
  EXPECT_TRUE(room.PropPositions.Contains({5, 4}) && room.PropPositions.Contains({6, 5}));
}

// Which chance counts depends on IsBox: box props obey the manager's, others their own. The third
// case makes this plain, as a box whose own chance is 1 is never placed when the manager's is 0.
TEST_F(PropPlacementTest, ChanceTestPassesAsOftenAsTheChanceSays) {
  struct Case {
    bool isBox;
    float ownChance, managerChance, expected;
  };
  // Floor 30 gives box props the manager's chance 0.3; a non-box prop keeps its own.
  const Case cases[] = {{true, 0.7f, 0.3f, 0.3f}, {false, 0.7f, 0.3f, 0.7f}, {true, 1.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    manager->cornerPropPlacementChance = c.managerChance;
    const auto crate = MakeProp("crate", [&](Prop& p) {
      p.IsBox = c.isBox;
      p.cornerPropPlacementChance = c.ownChance;
    });
    constexpr int kRuns = 2000;
    int placed = 0;
    for (int run = 0; run < kRuns; ++run) {
      data->Reset();  // a new floor each run
      // The room is empty and off any path each time, so only the chance can leave it without a
      // crate.
      Room& room = AddRoom({0, 0}, Block({0, 0}, 2, 2));
      manager->PlaceProps(room, {crate.get()}, room.FloorTiles(), PlacementOriginCorner::BottomLeft);
      placed += room.PropObjectReferences.empty() ? 0 : 1;
    }
    // Over 2000 runs a share of 0.3 or 0.7 has a standard deviation of about 0.01, so the
    // tolerance of 0.04 is nearly four of them. Fewer runs would need a wider one.
    EXPECT_NEAR(static_cast<double>(placed) / kRuns, c.expected, 0.04) << "box " << c.isBox;
  }
}

TEST_F(PropPlacementTest, CornerPropsTakeOnlyTheirCornerCellAndTheirOwnChance) {
  Room& room = AddRoom({0, 0}, Block({0, 0}, 4, 4));
  room.CornerTiles = {{0, 0}, {3, 3}};
  manager->cornerPropPlacementChance = 0.0f;  // not used at corners
  // Three by three could not fit with its lower-left on (3, 3), since the floor ends at x 3 and y
  // 3. That it is placed anyway shows that corners skip the footprint test.
  const auto big = MakeProp("statue", [](Prop& p) {
    p.PropSize = {3, 3};
    p.cornerPropPlacementChance = 1.0f;
  });
  manager->PlaceCornerProps(room, {big.get()});
  EXPECT_EQ(room.PropPositions, (CellSet{{0, 0}, {3, 3}}));
  ASSERT_EQ(room.PropObjectReferences.size(), 2u);
  // Only one cell is recorded, yet the object is still set by its full size: 3 + 3/2 = 4.5.
  EXPECT_EQ(At(room.PropObjectReferences[1]), glm::vec2(4.5f, 4.5f));
  manager->PlaceCornerProps(room, {});  // no corner props: nothing
  EXPECT_EQ(room.PropObjectReferences.size(), 2u);
}

TEST_F(PropPlacementTest, RoomsAreFurnishedInStepOrderAndTheFinishedEventFiresTwice) {
  // A 5 × 3 room with one top-wall cell above it: every step's prop has exactly one flag.
  Room& room = AddRoom({2, 1}, Block({0, 0}, 5, 3));
  extractor->upWallPosition = {{2, 3}};
  extractor->ProcessRooms();  // classifies the room (the event has no listeners yet)
  // Clears every placement flag and then sets the one passed as a member pointer, so each prop can
  // be used by a single step and each object can be traced to its step.
  const auto only = [](const char* name, bool Prop::*flag) {
    return MakeProp(name, [flag](Prop& p) {
      p.UpWall = p.Corner = p.NearWallUP = p.NearWallDown = p.NearWallLeft = p.NearWallRight = p.Inner = false;
      p.*flag = true;
      p.IsBox = false;
      p.cornerPropPlacementChance = 1.0f;
    });
  };
  // Listed in exactly the reverse of the step order, so the order checked below can only come from
  // the steps and not from this list.
  manager->propsToPlace = {only("inner", &Prop::Inner),       only("down", &Prop::NearWallDown),
                           only("up", &Prop::NearWallUP),     only("right", &Prop::NearWallRight),
                           only("left", &Prop::NearWallLeft), only("corner", &Prop::Corner),
                           only("torch", &Prop::UpWall)};
  int finished = 0;
  auto sub = manager->OnFinished.Subscribe([&] { ++finished; });
  manager->ProcessRooms();
  EXPECT_EQ(finished, 1);
  // Objects come in step order: top wall, 4 corners, left, right, up, down, inner.
  std::vector<glm::vec2> where;
  for (const auto& o : room.PropObjectReferences) where.push_back(At(o));
  // One on the top wall, four at the corners and one for each of the other five steps. That puts
  // the corners at 1 to 4, left at 5, right at 6 and inner at 9.
  ASSERT_EQ(where.size(), 10u);
  // The torch stands on the wall cell (2, 3) itself, one row above the floor, whose rows are 0 to
  // 2.
  EXPECT_EQ(where[0], glm::vec2(2.5f, 3.5f));
  EXPECT_EQ(where[5], glm::vec2(0.5f, 1.5f));  // the left strip is the single cell (0, 1)
  EXPECT_EQ(where[6], glm::vec2(4.5f, 1.5f));
  EXPECT_EQ(where[9].y, 1.5f);  // inner cells are on the middle row
  eng().RunFrames(30);
  // The first firing comes within ProcessRooms, the second only after a delay. At 30 frames it
  // must not have come yet.
  EXPECT_EQ(finished, 1);
  eng().RunFrames(40);  // past one second
  EXPECT_EQ(finished, 2);
}

TEST_F(PropPlacementTest, WithoutADungeonRecordNothingIsPlacedAndNothingRaised) {
  manager->dungeonData.reset();
  manager->propsToPlace = {MakeProp("crate", [](Prop&) {})};
  int finished = 0;
  auto sub = manager->OnFinished.Subscribe([&] { ++finished; });
  manager->ProcessRooms();
  // Longer than the 70 frames in which the test above sees both firings, so a late second one
  // would be noticed as well.
  eng().RunFrames(90);
  EXPECT_EQ(finished, 0);
}

TEST(PropFileTest, KeysReadAndBadValuesAreRefusedWithTheReason) {
  engine::LogCapture log;
  const auto crate = Prop::FromJson(nlohmann::json::parse(R"({"GameObjectProp": "Crate", "PropSize": [2, 1],
      "IsBox": false, "PlacementQuantityMax": 3, "UpWall": false})"),
                                    "crate", "crate.json");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->PropSize, glm::ivec2(2, 1));
  EXPECT_FALSE(crate->IsBox);
  EXPECT_FALSE(crate->UpWall);
  // Inner, the minimum quantity and the chance are not in the text: a key left out keeps its
  // default, here true, 1 and 0.7.
  EXPECT_TRUE(crate->Inner);
  EXPECT_EQ(crate->PlacementQuantityMin, 1);
  EXPECT_EQ(crate->PlacementQuantityMax, 3);
  EXPECT_FLOAT_EQ(crate->cornerPropPlacementChance, 0.7f);

  struct Case {
    const char* text;
    const char* error;
  };
  // Each text is refused for one reason, and the message names the file and the key. Numbers are
  // held to their range however they are written: 1e20 is whole but far beyond an int, and gets
  // the same message as any other value out of range.
  const Case cases[] = {
      {R"({"GameObjectProp": "C", "PropSize": [0, 1]})",
       "Prop file bad.json: \"PropSize\" needs two whole numbers from 1 to 16"},
      {R"({"GameObjectProp": "C", "PropSize": "big"})",
       "Prop file bad.json: \"PropSize\" needs two whole numbers from 1 to 16"},
      // A footprint this large once made floor creation search for hours.
      {R"({"GameObjectProp": "C", "PropSize": [70000, 70000]})",
       "Prop file bad.json: \"PropSize\" needs two whole numbers from 1 to 16"},
      {R"({"GameObjectProp": "C", "PropSize": [1e20, 1]})",
       "Prop file bad.json: \"PropSize\" needs two whole numbers from 1 to 16"},
      {R"({"GameObjectProp": "C", "cornerPropPlacementChance": 1.5})",
       "Prop file bad.json: \"cornerPropPlacementChance\" must be a number from 0 to 1"},
      {R"({"GameObjectProp": "C", "PlacementQuantityMin": 3, "PlacementQuantityMax": 2})",
       "Prop file bad.json: \"PlacementQuantityMin\" must not be above \"PlacementQuantityMax\""},
      {R"({"GameObjectProp": "C", "PlacementQuantityMax": 1e20})",
       "Prop file bad.json: \"PlacementQuantityMax\" must be a whole number from 1 to 1000"},
      {R"({"GameObjectProp": "C", "GroupMinCount": 0})",
       "Prop file bad.json: \"GroupMinCount\" must be a whole number from 1 to 1000"},
      {R"({"GameObjectProp": "C", "GroupMinCount": 3, "GroupMaxCount": 2})",
       "Prop file bad.json: \"GroupMinCount\" must not be above \"GroupMaxCount\""},
      {R"({"GameObjectProp": 7})", "Prop file bad.json: \"GameObjectProp\" must be a string"},
      {R"({"GameObjectProp": "C", "isCol": "yes"})", "Prop file bad.json: \"isCol\" must be true or false"},
      {R"({"PropSprite": "x"})", "Prop file bad.json: \"GameObjectProp\" names no object template"},
      {R"([1, 2])", "Prop file bad.json is not a JSON object"},
  };
  for (const Case& c : cases) {
    // Several cases expect the same message, so one left over from an earlier case could make a
    // later one pass.
    log.Clear();
    EXPECT_EQ(Prop::FromJson(nlohmann::json::parse(c.text), "bad", "bad.json"), nullptr) << c.text;
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.error)) << c.text;
  }
}

TEST(PropFileTest, ShippedPropsLoadAndNameRegisteredTemplatesAndSprites) {
  engine::LogCapture log;
  const std::string folder = engine::files::AssetPath("data/props");
  int props = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The folder also holds loop_furnishing.json, which is not read as a prop here.
    if (entry.path().extension() != ".json" || entry.path().stem() == "loop_furnishing") continue;
    const auto prop = Prop::Load(entry.path().string());
    ASSERT_TRUE(prop) << entry.path();
    EXPECT_TRUE(engine::Templates::Has(prop->GameObjectProp)) << prop->name << ": " << prop->GameObjectProp;
    ++props;
  }
  // A wrong or empty folder would pass every check in the loop without running it, so a least
  // number is asked for.
  EXPECT_GE(props, 7);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

// Needs no manager or room, only the engine and a data folder to write files into.
class FurnishingFileTest : public testing_support::EngineTest {};

// A name in the list becomes a file in the list's own folder: "stool" is read from stool.json, and
// the prop takes its name from there, as the text gives none. A file that cannot be opened costs
// an error and that one prop; the rest of the list is still used.
TEST_F(FurnishingFileTest, PropsAreReadFromBesideTheListAndAMissingOneIsNamed) {
  engine::LogCapture log;
  const std::string folder = dataFolder();
  ASSERT_TRUE(engine::files::WriteText(folder + "/stool.json", R"({"GameObjectProp": "FloorProp"})"));
  ASSERT_TRUE(engine::files::WriteText(folder + "/floor.json", R"({"props": ["stool", "ghost"],
      "enemyTemplates": ["enemy_guard"], "roomEnemiesCount": [0, 2]})"));
  const auto config = FurnishingConfig::Load(folder + "/floor.json");
  ASSERT_EQ(config->props.size(), 1u);
  EXPECT_EQ(config->props[0]->name, "stool");
  EXPECT_EQ(config->enemyTemplates, std::vector<std::string>{"enemy_guard"});
  EXPECT_EQ(config->roomEnemiesCount, (std::vector<int>{0, 2}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Prop file " + folder + "/ghost.json could not be opened"));
}

// Even when the list cannot be used, Load returns an object and not null, so the caller may read
// it without a check. The fault is logged exactly once.
TEST_F(FurnishingFileTest, ABrokenListIsReportedAndGivesAnEmptyFurnishing) {
  engine::LogCapture log;
  ASSERT_TRUE(engine::files::WriteText(dataFolder() + "/broken.json", R"({"props": "crate"})"));
  const auto config = FurnishingConfig::Load(dataFolder() + "/broken.json");
  EXPECT_TRUE(config->props.empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace

namespace {

// A room shaped like a dumbbell: two 3 × 3 halls joined by a one-cell neck at (3, 1); the start in the left hall.
Room& Dumbbell(DungeonData& data) {
  // Nineteen cells in all: 9 + 1 + 9. The neck touches only (2, 1) and (4, 1), so blocking any of
  // these three parts the start at (1, 1) from the exit at (5, 1).
  auto floor = Block({0, 0}, 3, 3);
  floor->Add({3, 1});
  floor->UnionWith(*Block({4, 0}, 3, 3));
  data.WalkableCells = *floor;
  data.StartCell = glm::ivec2(1, 1);
  data.StartBodyCells = {{1, 1}};
  data.ExitCell = glm::ivec2(5, 1);
  data.Rooms->push_back(std::make_shared<Room>(glm::ivec2(1, 1), floor));
  return *data.Rooms->back();
}

TEST_F(PropPlacementTest, ASolidPropNeverCutsFloorOffFromTheStart) {
  struct Case {
    const char* name;
    bool solid;
    Cells offered;
    Cells expected;  // where the prop ends up
  };
  // Every case offers at least one cell that is allowed, so the call must succeed and the test is
  // about which cell it picks. A crate on (6, 1) passes because the rest of the right hall still
  // joins up through (5, 1). The last case uses a prop that does not block, so the start and the
  // exit are kept free for every prop and not just for solid ones.
  const Case cases[] = {
      {"a crate in the neck would seal the right hall: the next cell is taken", true, {{3, 1}, {0, 0}}, {{0, 0}}},
      {"a crate where the floor goes round it", true, {{6, 1}}, {{6, 1}}},
      {"a crate at the neck's far end would seal the right hall too", true, {{4, 1}, {6, 2}}, {{6, 2}}},
      {"rubble does not block, so it may fill the neck", false, {{3, 1}}, {{3, 1}}},
      {"the start and the exit stay free", false, {{1, 1}, {5, 1}, {6, 2}}, {{6, 2}}},
  };
  for (const Case& c : cases) {
    data->Reset();
    Room& room = Dumbbell(*data);
    const auto prop = MakeProp("crate", [&](Prop& p) {
      p.isCol = c.solid;
      p.IsBox = false;
      p.cornerPropPlacementChance = 1.0f;
    });
    CellSet offered;
    offered.UnionWith(c.offered);
    EXPECT_TRUE(manager->TryPlacingPropBruteForce(room, *prop, offered, PlacementOriginCorner::BottomLeft)) << c.name;
    Cells at;
    // The props are 1 × 1, so flooring the position gives the cell.
    for (const auto& o : room.PropObjectReferences) at.emplace_back(glm::floor(At(o)));
    EXPECT_EQ(at, c.expected) << c.name;
  }
}

TEST_F(PropPlacementTest, CratesAroundTheNeckStopBeforeSealingIt) {
  // Crates offered on every cell but the start: however many fit, the right hall stays reachable.
  data->Reset();
  Room& room = Dumbbell(*data);
  const auto crate = MakeProp("crate", [](Prop& p) { p.isCol = true; });
  // The whole floor is offered, start, neck and exit included, so it is the placement rule that
  // keeps these free and not the choice of cells.
  CellSet offered = room.FloorTiles();
  // Each success takes a cell and there are only 19, so 20 tries are enough to reach the refusal
  // that ends the loop.
  for (int i = 0; i < 20; ++i) {
    offered.ExceptWith(room.PropPositions);
    if (!manager->TryPlacingPropBruteForce(room, *crate, offered, PlacementOriginCorner::BottomLeft)) break;
  }
  EXPECT_FALSE(room.PropPositions.Contains({3, 1}));
  EXPECT_FALSE(room.PropPositions.Contains({1, 1}));
  EXPECT_FALSE(room.PropPositions.Contains({5, 1}));
  // Without this, a manager that refused the very first crate would pass the three checks above.
  EXPECT_GT(room.PropObjectReferences.size(), 5u);
}

TEST_F(PropPlacementTest, ASecondFurnishingAddsBesideTheFirstNeverOnIt) {
  data->Reset();
  Room& room = Dumbbell(*data);
  room.CornerTiles = {{0, 0}, {2, 2}, {6, 0}};
  manager->dungeonData = data;
  manager->propsToPlace = {MakeProp("barrel", [](Prop& p) {
    p.Corner = true;
    // A chance of 1 means luck cannot explain a corner left alone in the second pass; only the
    // cell being taken can.
    p.cornerPropPlacementChance = 1.0f;
  })};
  manager->ProcessRooms();
  const std::size_t first = room.PropObjectReferences.size();
  EXPECT_EQ(first, 3u);
  // All three corners hold a barrel from the first pass, so this one finds no free corner and the
  // count stays at 3.
  manager->ProcessRooms();  // the rooms announced again
  EXPECT_EQ(room.PropObjectReferences.size(), first);
}

}  // namespace
