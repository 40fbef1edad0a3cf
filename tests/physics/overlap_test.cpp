// Overlap queries: exact shapes at their edges, layer masks, triggers, switched-off colliders, order, and
// colliders moved since the last step.
#include <functional>
#include <string>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics2D;

struct EdgeCase {
  const char* what;
  std::function<void(PhysicsTest&)> build;  // makes one collider named "shape"
  glm::vec2 probe;                          // centre of a tiny query circle
  bool hit;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class OverlapEdges : public PhysicsTest, public ::testing::WithParamInterface<EdgeCase> {
 public:
  // A query circle this small acts as a point; 0.01 inside or outside an edge must be told apart.
  static constexpr float kProbe = 0.001f;
  void Make(const EdgeCase& c) { c.build(*this); }
  using PhysicsTest::Box;
  using PhysicsTest::Circle;
  using PhysicsTest::Object;
};

engine::CapsuleCollider2D* MakeCapsule(PhysicsTest& t, glm::vec2 size, engine::CapsuleDirection2D dir) {
  auto& self = static_cast<OverlapEdges&>(t);
  auto* cap = self.Object("shape", {0, 0})->AddComponent<engine::CapsuleCollider2D>();
  cap->SetSize(size);
  cap->SetDirection(dir);
  return cap;
}

const EdgeCase kEdgeCases[] = {
    // Box 2 x 1 centred on the origin: edges at x = +-1, y = +-0.5.
    {"box right edge inside",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 1});
     },
     {0.99f, 0.0f},
     true},
    {"box right edge outside",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 1});
     },
     {1.01f, 0.0f},
     false},
    // Box2D pads polygons with a 0.01 skin; a query 0.005 outside must still miss.
    {"box skin is not part of it",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 1});
     },
     {0.0f, 0.5f + 0.005f + OverlapEdges::kProbe},
     false},
    {"box top edge inside",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 1});
     },
     {-0.9f, 0.49f},
     true},
    // Offset moves the shape: the box now spans x in [2, 4].
    {"box offset",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 1})->SetOffset({3, 0});
     },
     {3.99f, 0.0f},
     true},
    {"box offset leaves origin",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 1})->SetOffset({3, 0});
     },
     {0.0f, 0.0f},
     false},
    // A box turned 45 degrees: its corner points along +x at sqrt(2)/2 * 2 = 1.414 for a 2 x 2 box.
    {"turned box corner inside",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 2})->transform().SetLocalEulerAngles({0, 0, 45});
     },
     {1.40f, 0.0f},
     true},
    {"turned box cut-off corner",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Box("shape", {0, 0}, {2, 2})->transform().SetLocalEulerAngles({0, 0, 45});
     },
     {0.95f, 0.95f},
     false},
    // Circle radius 0.5: inside its bounding box is not inside the circle.
    {"circle edge inside",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Circle("shape", {0, 0}, 0.5f);
     },
     {0.0f, -0.49f},
     true},
    {"circle edge outside",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Circle("shape", {0, 0}, 0.5f);
     },
     {0.0f, -0.51f},
     false},
    {"circle box corner",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Circle("shape", {0, 0}, 0.5f);
     },
     {0.4f, 0.4f},
     false},
    {"circle scaled by the larger scale",
     [](PhysicsTest& t) {
       static_cast<OverlapEdges&>(t).Circle("shape", {0, 0}, 0.5f)->transform().SetLocalScale({2, 1, 1});
     },
     {0.0f, 0.99f},
     true},
    // Vertical capsule 1 x 2: end circles of radius 0.5 at y = +-0.5.
    {"vertical capsule tip",
     [](PhysicsTest& t) {
       MakeCapsule(t, {1, 2}, engine::CapsuleDirection2D::Vertical);
     },
     {0.0f, 0.99f},
     true},
    {"vertical capsule past tip",
     [](PhysicsTest& t) {
       MakeCapsule(t, {1, 2}, engine::CapsuleDirection2D::Vertical);
     },
     {0.0f, 1.01f},
     false},
    {"vertical capsule rounded corner",
     [](PhysicsTest& t) {
       MakeCapsule(t, {1, 2}, engine::CapsuleDirection2D::Vertical);
     },
     {0.45f, 0.95f},
     false},
    {"vertical capsule straight side",
     [](PhysicsTest& t) {
       MakeCapsule(t, {1, 2}, engine::CapsuleDirection2D::Vertical);
     },
     {0.49f, 0.45f},
     true},
    // Horizontal capsule 2 x 1: the round ends are left and right.
    {"horizontal capsule tip",
     [](PhysicsTest& t) {
       MakeCapsule(t, {2, 1}, engine::CapsuleDirection2D::Horizontal);
     },
     {-0.99f, 0.0f},
     true},
    {"horizontal capsule rounded corner",
     [](PhysicsTest& t) {
       MakeCapsule(t, {2, 1}, engine::CapsuleDirection2D::Horizontal);
     },
     {0.95f, 0.45f},
     false},
    {"horizontal capsule top side",
     [](PhysicsTest& t) {
       MakeCapsule(t, {2, 1}, engine::CapsuleDirection2D::Horizontal);
     },
     {0.45f, 0.49f},
     true},
    // Too short for its width: a circle of the smaller size (diameter 0.5).
    {"stubby capsule is a circle",
     [](PhysicsTest& t) {
       MakeCapsule(t, {1, 0.5f}, engine::CapsuleDirection2D::Vertical);
     },
     {0.3f, 0.0f},
     false},
};

TEST_P(OverlapEdges, FindsTheShapeOnlyInsideIt) {
  const EdgeCase& c = GetParam();
  Make(c);
  auto check = [&](const char* world) {
    EXPECT_EQ(Physics2D::OverlapCircle(c.probe, kProbe) != nullptr, c.hit) << c.what << world;
    EXPECT_EQ(Physics2D::OverlapCircleAll(c.probe, kProbe).size(), c.hit ? 1u : 0u) << c.what << world;
    // Picked from what a wider circle found, the answer is the same to the last edge.
    EXPECT_EQ(Physics2D::OverlapCircleAllAmong(c.probe, kProbe, Physics2D::OverlapCircleAll(c.probe, 5.0f)).size(),
              c.hit ? 1u : 0u)
        << c.what << world;
    EXPECT_EQ(Physics2D::OverlapBox(c.probe, glm::vec2(kProbe), 0.0f) != nullptr, c.hit) << c.what << world;
  };
  check(", alone on its layer");
  const engine::Collider2D* shape = engine::FindObjectOfType<engine::Collider2D>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->OverlapPoint(c.probe), c.hit) << c.what;  // the collider's own answer agrees
  // A few colliders on a query's layers are tested one by one, many through the broad phase: same answers.
  for (int i = 0; i < 40; ++i) Box("far" + std::to_string(i), {50.0f + 3.0f * i, 50.0f}, {1, 1});
  check(", among many on its layer");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OverlapEdges, ::testing::ValuesIn(kEdgeCases));

TEST_F(PhysicsTest, CircleQueryReachesAsFarAsItsRadius) {
  Box("wall", {0, 0}, {2, 2});  // right edge at x = 1
  EXPECT_NE(Physics2D::OverlapCircle({2.0f, 0.0f}, 1.01f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2.0f, 0.0f}, 0.99f), nullptr);
  // Towards the corner (1, 1) the distance from (2, 2) is sqrt(2).
  EXPECT_EQ(Physics2D::OverlapCircle({2.0f, 2.0f}, 1.40f), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({2.0f, 2.0f}, 1.42f), nullptr);
}

TEST_F(PhysicsTest, TurnedBoxQueryCoversOnlyItsOwnArea) {
  Circle("ball", {1.2f, 0.0f}, 0.1f);  // reaches x = 1.1
  // A 2 x 2 box at the origin reaches x = 1 unturned and x = 1.414 turned by 45 degrees.
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2, 2}, 0.0f), nullptr);
  EXPECT_NE(Physics2D::OverlapBox({0, 0}, {2, 2}, 45.0f), nullptr);
}

TEST_F(PhysicsTest, LayerMaskSelectsLayers) {
  Box("player", {0, 0}, {1, 1}, 10);
  Box("enemy", {0, 0}, {1, 1}, 3);
  struct Case {
    int mask;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {engine::kAllLayers, {"player", "enemy"}},
      {engine::LayerBit(10), {"player"}},
      {engine::LayerBit(3), {"enemy"}},
      {engine::LayerBit(3) | engine::LayerBit(10), {"player", "enemy"}},
      {engine::LayerBit(4), {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.2f, c.mask)), c.found) << "mask " << c.mask;
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {0.5f, 0.5f}, 0.0f, c.mask)), c.found) << "mask " << c.mask;
  }
}

TEST_F(PhysicsTest, LayerChangeCountsAtOnce) {
  engine::BoxCollider2D* box = Box("crate", {0, 0}, {1, 1}, 2);
  ASSERT_NE(Physics2D::OverlapCircle({0, 0}, 0.1f, engine::LayerBit(2)), nullptr);
  box->gameObject().SetLayer(31);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, engine::LayerBit(2)), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, engine::LayerBit(31)), box);
}

TEST_F(PhysicsTest, TriggersAreFound) {
  Box("portal", {0, 0}, {1, 1})->SetIsTrigger(true);
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0, 0}, 0.1f)), "portal");
  EXPECT_EQ(NameOf(Physics2D::Linecast({-2, 0}, {2, 0}).collider), "portal");
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreNotFound) {
  engine::BoxCollider2D* disabled = Box("disabled", {0, 0}, {1, 1});
  engine::BoxCollider2D* hidden = Box("hidden", {0, 0}, {1, 1});
  engine::BoxCollider2D* destroyed = Box("destroyed", {0, 0}, {1, 1});
  engine::BoxCollider2D* bodyOff = Box("bodyOff", {0, 0}, {1, 1});
  engine::Rigidbody2D* body = bodyOff->gameObject().AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::BodyType::Kinematic);
  Box("kept", {0, 0}, {1, 1});
  Steps(1);
  ASSERT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 5u);

  disabled->SetEnabled(false);
  hidden->gameObject().SetActive(false);
  engine::Destroy(destroyed);  // gone for queries at once, freed at the end of the frame
  body->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), std::vector<std::string>{"kept"});
  EXPECT_EQ(NameOf(Physics2D::OverlapBox({0, 0}, {1, 1}, 0)), "kept");
  EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "kept");
  Steps(1);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), std::vector<std::string>{"kept"});

  disabled->SetEnabled(true);
  hidden->gameObject().SetActive(true);
  body->SetEnabled(true);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)),
            (std::vector<std::string>{"disabled", "hidden", "bodyOff", "kept"}));
}

TEST_F(PhysicsTest, NarrowerCircleFromAWiderOnesHitsMatchesItsOwnQuery) {
  Box("near", {1.0f, 0.0f}, {0.5f, 0.5f});
  Circle("edge", {0.0f, 2.25f}, 0.25f);  // touches a circle of radius 2 about the origin
  Box("far", {4.0f, 0.0f}, {0.5f, 0.5f});
  engine::BoxCollider2D* off = Box("off", {0.0f, -1.0f}, {0.5f, 0.5f});
  Box("other layer", {0.0f, 1.0f}, {0.5f, 0.5f}, 3);
  Steps(1);
  const int mask = ~engine::LayerBit(3);
  const std::uint64_t settled = Physics2D::settled();
  const std::vector<engine::Collider2D*> wide = Physics2D::OverlapCircleAll({0, 0}, 5.0f, mask);
  EXPECT_EQ(Names(wide), (std::vector<std::string>{"near", "edge", "far", "off"}));
  for (float radius : {0.0f, 0.5f, 1.0f, 2.0f, 3.5f, 5.0f})
    EXPECT_EQ(Names(Physics2D::OverlapCircleAllAmong({0, 0}, radius, wide)),
              Names(Physics2D::OverlapCircleAll({0, 0}, radius, mask)))
        << "radius " << radius;
  EXPECT_EQ(Physics2D::settled(), settled) << "nothing changed";

  // Switched off after the wide search: the narrower answer leaves it out too, and the count moves on.
  off->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAllAmong({0, 0}, 2.0f, wide)), (std::vector<std::string>{"near", "edge"}));
  EXPECT_NE(Physics2D::settled(), settled);
}

TEST_F(PhysicsTest, ResultsComeInCreationOrder) {
  engine::BoxCollider2D* first = Box("first", {0, 0}, {1, 1});
  Circle("second", {0.3f, 0}, 0.5f);
  Box("third", {-0.3f, 0}, {1, 1});
  // Switching the first one off and on again must not move it behind the others.
  first->SetEnabled(false);
  first->SetEnabled(true);
  Steps(1);
  const std::vector<std::string> order{"first", "second", "third"};
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), order);
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {0.2f, 0.2f}, 30.0f)), order);
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0, 0}, 0.1f)), "first");
  EXPECT_EQ(NameOf(Physics2D::OverlapBox({0.7f, 0}, {0.2f, 0.2f}, 0)), "second");
}

TEST_F(PhysicsTest, CollidersWithSeveralPiecesAreReportedOnce) {
  // A capsule is made of two circles and a box; a query touching all three still returns it once.
  auto* cap = Object("capsule", {0, 0})->AddComponent<engine::CapsuleCollider2D>();
  cap->SetSize({1, 3});
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.5f, 3.0f}, 0).size(), 1u);
}

TEST_F(PhysicsTest, QueriesSeeMovesBeforeAnyStep) {
  engine::BoxCollider2D* crate = Box("crate", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f), nullptr);
  crate->transform().SetPosition({5, 0, 0});
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f), crate);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
  crate->SetSize({1, 5});
  EXPECT_EQ(Physics2D::OverlapCircle({5, 2.4f}, 0.05f), crate);
  // A parent's move carries the child's collider.
  engine::GameObject* holder = Object("holder", {0, 0});
  crate->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({0, 10, 0});
  EXPECT_EQ(Physics2D::OverlapCircle({5, 10}, 0.1f), crate);
}

TEST_F(PhysicsTest, CollidersAddedWhileBuildingAreFoundOnceCreated) {
  engine::GameObject* go = Object("late", {0, 0});
  go->SetActive(false);
  go->AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
  go->SetActive(true);
  EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
}

struct BoundsCase {
  const char* what;
  std::function<engine::Collider2D*(PhysicsTest&)> build;
  glm::vec2 min, max;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class ColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {
 public:
  using PhysicsTest::Box;
  using PhysicsTest::Circle;
  using PhysicsTest::Object;
};

const BoundsCase kBoundsCases[] = {
    {"box",
     [](PhysicsTest& t) {
       return static_cast<ColliderBounds&>(t).Box("b", {1, 2}, {2, 1});
     },
     {0, 1.5f},
     {2, 2.5f}},
    {"box turned a quarter",
     [](PhysicsTest& t) {
       auto* b = static_cast<ColliderBounds&>(t).Box("b", {1, 2}, {2, 1});
       b->transform().SetLocalEulerAngles({0, 0, 90});
       return b;
     },
     {0.5f, 1},
     {1.5f, 3}},
    {"circle with offset and scale",
     [](PhysicsTest& t) {
       auto* c = static_cast<ColliderBounds&>(t).Circle("c", {0, 0}, 0.5f);
       c->SetOffset({1, 0});
       c->transform().SetLocalScale({2, 2, 1});
       return c;
     },
     {1, -1},
     {3, 1}},
    {"horizontal capsule",
     [](PhysicsTest& t) {
       auto* c = static_cast<ColliderBounds&>(t).Object("p", {0, 0})->AddComponent<engine::CapsuleCollider2D>();
       c->SetSize({3, 1});
       c->SetDirection(engine::CapsuleDirection2D::Horizontal);
       return static_cast<engine::Collider2D*>(c);
     },
     {-1.5f, -0.5f},
     {1.5f, 0.5f}},
};

TEST_P(ColliderBounds, AreTheWorldBoxAroundTheShape) {
  const BoundsCase& c = GetParam();
  const engine::Bounds2D b = c.build(*this)->bounds();
  EXPECT_NEAR(b.min.x, c.min.x, 1e-4f) << c.what;
  EXPECT_NEAR(b.min.y, c.min.y, 1e-4f) << c.what;
  EXPECT_NEAR(b.max.x, c.max.x, 1e-4f) << c.what;
  EXPECT_NEAR(b.max.y, c.max.y, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColliderBounds, ::testing::ValuesIn(kBoundsCases));

}  // namespace
}  // namespace physics_test
