// Line casts: the nearest hit with its point, normal and distance; masks; casts that start inside a collider.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics2D;

TEST_F(PhysicsTest, LinecastReturnsTheNearestHit) {
  Box("far", {6, 0}, {1, 1});   // created first, but further along
  Box("near", {3, 0}, {1, 1});  // left face at x = 2.5
  const engine::RaycastHit2D hit = Physics2D::Linecast({0, 0}, {10, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "near");
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.25f, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsTest, LinecastHitsCircleOnItsCurve) {
  Circle("ball", {0, 0}, 1.0f);
  // A line at y = 0.6 meets the circle at x = -0.8, where the normal is (-0.8, 0.6).
  const engine::RaycastHit2D hit = Physics2D::Linecast({-5, 0.6f}, {5, 0.6f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, -0.8f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -0.8f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 0.6f, 1e-4f);
  EXPECT_FALSE(Physics2D::Linecast({-5, 1.01f}, {5, 1.01f}));
}

TEST_F(PhysicsTest, LinecastHonoursMaskAndLength) {
  Box("near", {3, 0}, {1, 1}, 4);
  Box("far", {6, 0}, {1, 1}, 10);
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {10, 0}, engine::LayerBit(10)).collider), "far");
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {10, 0}, engine::LayerBit(7)));
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {2.4f, 0}));  // stops short of the near face
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {2.6f, 0}).collider), "near");
  // Going the other way, from beyond the far box.
  EXPECT_EQ(NameOf(Physics2D::Linecast({10, 0}, {0, 0}).collider), "far");
}

TEST_F(PhysicsTest, RaycastTakesADirectionOfAnyLength) {
  Box("wall", {0, 5}, {4, 1});  // bottom face at y = 4.5
  const engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 20});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 4.0f));
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, 1}, 5.0f));
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 9.0f).fraction, 0.5f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction, no ray
}

TEST_F(PhysicsTest, CastStartingInsideHitsAtTheStart) {
  Box("room", {0, 0}, {4, 4});
  const engine::RaycastHit2D hit = Physics2D::Linecast({1, 1}, {1, 9});
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider), "room");
  EXPECT_EQ(hit.fraction, 0.0f);
  EXPECT_EQ(hit.point, glm::vec2(1, 1));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST_F(PhysicsTest, CastSkipsSwitchedOffColliders) {
  engine::BoxCollider2D* near = Box("near", {3, 0}, {1, 1});
  Box("far", {6, 0}, {1, 1});
  near->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {10, 0}).collider), "far");
  near->SetEnabled(true);
  engine::Destroy(&near->gameObject());
  EXPECT_EQ(NameOf(Physics2D::Linecast({0, 0}, {10, 0}).collider), "far");
}

}  // namespace
}  // namespace physics_test
