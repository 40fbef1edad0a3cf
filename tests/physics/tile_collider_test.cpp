// Tile layer colliders: filled cells merged into rectangles, rebuilt after changes, and walls that block.
#include "engine/object/tilemap.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics2D;
using engine::TileLayerCollider;
using Rect = TileLayerCollider::Rect;

const engine::Tile kWall{"wall"};

class TileColliderTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    walls = Object("walls", {0, 0});
    layer = walls->AddComponent<engine::TileLayer>();
    collider = walls->AddComponent<TileLayerCollider>();
  }
  void Paint(std::initializer_list<glm::ivec2> cells) {
    for (glm::ivec2 c : cells) layer->SetTile(c, &kWall);
  }
  void Column(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) layer->SetTile({x, y}, &kWall);
  }

  engine::GameObject* walls = nullptr;
  engine::TileLayer* layer = nullptr;
  TileLayerCollider* collider = nullptr;
};

struct MergeCase {
  const char* what;
  std::vector<glm::ivec2> cells;
  std::vector<Rect> rects;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.what; }

class TileMerge : public TileColliderTest, public ::testing::WithParamInterface<MergeCase> {};

const MergeCase kMergeCases[] = {
    {"nothing", {}, {}},
    {"one cell", {{2, 3}}, {{{2, 3}, {1, 1}}}},
    {"a row", {{0, 0}, {1, 0}, {2, 0}}, {{{0, 0}, {3, 1}}}},
    {"a block painted out of order", {{1, 1}, {0, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 2}}, {{{0, 0}, {2, 3}}}},
    {"a gap splits the row", {{0, 0}, {1, 0}, {3, 0}}, {{{0, 0}, {2, 1}}, {{3, 0}, {1, 1}}}},
    // An L: the long bottom row cannot take the short row above it.
    {"an L", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, {{{0, 0}, {3, 1}}, {{0, 1}, {1, 2}}}},
    // A ring around a hole: bottom and top rows, and two side columns between them.
    {"a ring",
     {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
     {{{0, 0}, {3, 1}}, {{0, 1}, {1, 1}}, {{2, 1}, {1, 1}}, {{0, 2}, {3, 1}}}},
    {"negative cells", {{-2, -1}, {-1, -1}, {-2, 0}, {-1, 0}}, {{{-2, -1}, {2, 2}}}},
    // Rows that are not next to each other stay apart.
    {"rows with a gap between", {{0, 0}, {0, 2}}, {{{0, 0}, {1, 1}}, {{0, 2}, {1, 1}}}},
};

TEST_P(TileMerge, MergesFilledCellsIntoRectangles) {
  const MergeCase& c = GetParam();
  for (glm::ivec2 cell : c.cells) layer->SetTile(cell, &kWall);
  EXPECT_EQ(collider->rectangles(), c.rects) << c.what;
  // Every filled cell is covered and no empty one is.
  for (int x = -3; x <= 4; ++x)
    for (int y = -2; y <= 4; ++y) {
      const bool filled = layer->HasTile({x, y});
      EXPECT_EQ(Physics2D::OverlapPoint({x + 0.5f, y + 0.5f}) != nullptr, filled) << c.what << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TileMerge, ::testing::ValuesIn(kMergeCases));

TEST_F(TileColliderTest, ChangesAreSeenByTheNextQuery) {
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f}), nullptr);
  Paint({{3, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f}), collider);
  Steps(1);
  layer->SetTile({3, 0}, nullptr);
  Paint({{4, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0.5f}), collider);
  layer->ClearAllTiles();
  EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0.5f}), nullptr);
  EXPECT_TRUE(collider->rectangles().empty());
}

TEST_F(TileColliderTest, FollowsTheLayersPositionAndOffset) {
  Paint({{0, 0}});
  walls->transform().SetPosition({10, 20, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 20.5f}), collider);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
  // Like the tile layer it ignores rotation: cells stay on the grid.
  walls->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 20.5f}), collider);
  collider->SetOffset({0, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 21.5f}), collider);
  EXPECT_EQ(collider->bounds().min, glm::vec2(10, 21));
  EXPECT_EQ(collider->bounds().max, glm::vec2(11, 22));
}

TEST_F(TileColliderTest, WallStopsABodyThatSlidesAlongIt) {
  walls->SetLayer(8);
  Column(5, -10, 10);  // a wall whose left face is at x = 5
  engine::Rigidbody2D* player = Ball("player", {0, 0}, 0.4f);
  player->SetVelocity({5, 2});  // into the wall and along it
  Steps(100);                   // 2 s
  const glm::vec3 p = player->transform().position();
  EXPECT_GT(p.x, 4.55f);
  EXPECT_LT(p.x, 4.62f);  // resting against the face, not in it
  EXPECT_GT(p.y, 3.0f);   // still free to move along the wall
  // And the wall answers the "touching a wall" question of a character standing there.
  EXPECT_EQ(Physics2D::OverlapCircle(glm::vec2(p), 0.45f, engine::LayerBit(8)), collider);
  EXPECT_EQ(Physics2D::OverlapCircle(glm::vec2(p), 0.3f, engine::LayerBit(8)), nullptr);
}

TEST_F(TileColliderTest, WallPaintedAfterTheFirstStepBlocksFromTheNextStep) {
  engine::Rigidbody2D* player = Ball("player", {0, 0.5f}, 0.4f);
  player->SetVelocity({5, 0});
  Steps(5);
  Column(3, -2, 2);
  Steps(100);
  EXPECT_LT(player->transform().position().x, 2.62f);
}

}  // namespace
}  // namespace physics_test
