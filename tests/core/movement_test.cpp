// Movement's velocity workspace and lock, facing, and the collision senses' two questions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;

// Each test gets a fresh entity, so facing, lock and velocities start from the same state. The
// tests compare three values: the workspace (last request), currentVelocity (last read or applied)
// and the velocity of the body itself.
class MovementTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    e = core_test::SpawnTestEntity();
    m = e.movement;
  }
  // Reads the rigid body directly, so it also shows changes that Movement has not seen yet.
  glm::vec2 body() const { return e.body->velocity(); }
  core_test::TestEntity e;
  Movement* m = nullptr;
};

// The label goes into both failure messages, because table rows share the same source lines.
void ExpectVec(glm::vec2 got, glm::vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

TEST_F(MovementTest, SettersWriteWorkspaceAndBody) {
  struct Row {
    std::string what;
    // A plain function pointer: the lambdas capture nothing and each picks one SetVelocity
    // overload.
    void (*set)(Movement&);
    glm::vec2 want;
  };
  const std::vector<Row> rows = {
      {"vector", [](Movement& mv) { mv.SetVelocity(glm::vec2(1, -2)); }, {1, -2}},
      {"two floats", [](Movement& mv) { mv.SetVelocity(3.0f, 4.0f); }, {3, 4}},
      {"speed along an unnormalized direction", [](Movement& mv) { mv.SetVelocity(2.0f, glm::vec2(3, 4)); }, {6, 8}},
      {"angle normalized, x mirrored", [](Movement& mv) { mv.SetVelocity(5.0f, glm::vec2(3, 4), -1); }, {-3, 4}},
      {"zero angle", [](Movement& mv) { mv.SetVelocity(5.0f, glm::vec2(0, 0), 1); }, {0, 0}},
      {"tiny angle counts as none", [](Movement& mv) { mv.SetVelocity(5.0f, glm::vec2(5e-6f, 0), 1); }, {0, 0}},
  };
  // The rows run on one Movement. The fourth gives 5 × (0.6, 0.8) with x mirrored, (-3, 4), so the
  // zero angle after it must really overwrite a moving body. In the last row, normalizing the tiny
  // angle would give (5, 0) instead of rest.
  for (const Row& row : rows) {
    row.set(*m);
    ExpectVec(m->workspace, row.want, row.what + " (workspace)");
    ExpectVec(body(), row.want, row.what + " (body)");
    ExpectVec(m->currentVelocity, row.want, row.what + " (current)");
  }
}

TEST_F(MovementTest, SingleAxisSettersKeepTheOtherAxisFromDifferentSources) {
  m->SetVelocity(glm::vec2(1, 2));
  // Set behind Movement's back: currentVelocity is still (1, 2), so SetVelocityX takes y = 2 from
  // there and not the body's 7.
  e.body->SetVelocity(glm::vec2(9, 7));  // the body moved on since the last read
  m->SetVelocityX(3);
  ExpectVec(body(), {3, 2}, "SetVelocityX keeps the last read or applied y");
  // The previous setter changed the body, so it is put back to (9, 7) before each further check.
  e.body->SetVelocity(glm::vec2(9, 7));
  m->SetEntityVelocityX(3);
  ExpectVec(body(), {3, 7}, "SetEntityVelocityX keeps the body's live y");
  e.body->SetVelocity(glm::vec2(9, 7));
  m->SetEntityVelocityY(-1);
  ExpectVec(body(), {9, -1}, "SetEntityVelocityY keeps the body's live x");
}

TEST_F(MovementTest, LogicStepReadsTheBody) {
  e.body->SetVelocity(glm::vec2(4, -4));
  // Goes through the Core and not through Movement, so it also covers the Core passing the step
  // on.
  e.core->LogicUpdate();
  ExpectVec(m->currentVelocity, {4, -4}, "after the logic step");
}

TEST_F(MovementTest, LockedWritesOnlyReachTheWorkspaceAndAreNotReplayed) {
  m->SetVelocity(glm::vec2(2, 0));
  m->CanSetVelocity = false;
  m->SetVelocity(glm::vec2(-5, 5));
  m->SetVelocityX(8);
  m->SetEntityVelocityY(1);
  ExpectVec(body(), {2, 0}, "body keeps the velocity it had");
  // The last call builds its vector from the body's live x, 2, and the requested y, 1; the 8 asked
  // for just before is already lost.
  ExpectVec(m->workspace, {2, 1}, "workspace holds the last request");
  m->CanSetVelocity = true;
  ExpectVec(body(), {2, 0}, "unlocking replays nothing");
}

TEST_F(MovementTest, CheckIfShouldFilp) {
  struct Row {
    int facing;
    // The input has to go beyond 0.5 in size to turn the entity: -0.8 turns facing 1 to -1, while
    // exactly -0.5 leaves it. An input toward the current facing changes nothing.
    float input;
    int want;
  };
  const std::vector<Row> rows = {
      {1, 0.0f, 1},  {-1, 0.0f, -1}, {1, -0.8f, -1}, {-1, -0.8f, -1}, {-1, 0.6f, 1}, {1, 0.6f, 1},
      {-1, 1.0f, 1}, {1, -1.0f, -1}, {1, -0.5f, 1},  {-1, 0.5f, -1},  {1, -0.3f, 1}, {-1, 0.2f, -1},
  };
  for (const Row& row : rows) {
    // Facing carries over from the row before, so it is first brought to this row's start.
    if (m->FaceingDirection != row.facing) m->Filp();
    m->CheckIfShouldFilp(row.input);
    EXPECT_EQ(m->FaceingDirection, row.want) << "facing " << row.facing << ", input " << row.input;
  }
}

TEST_F(MovementTest, FilpMirrorsTheBodyAndTwiceRestoresIt) {
  engine::GameObject* hand = engine::CreateGameObject("hand", &e.root->transform());
  // Off the centre by 1, so a turn of the parent shows as x going from 1 to -1 while y stays at
  // 0.5.
  hand->transform().SetLocalPosition(glm::vec3(1, 0.5f, 0));
  m->Filp();
  EXPECT_EQ(m->FaceingDirection, -1);
  EXPECT_NEAR(hand->transform().position().x, -1.0f, 1e-5f) << "children mirror with the body";
  EXPECT_NEAR(hand->transform().position().y, 0.5f, 1e-5f);
  m->Filp();
  EXPECT_EQ(m->FaceingDirection, 1);
  EXPECT_NEAR(hand->transform().position().x, 1.0f, 1e-5f);

  m->FilpY();
  EXPECT_EQ(m->FaceingDirectionY, -1);
  EXPECT_NEAR(hand->transform().position().x, 1.0f, 1e-5f) << "FilpY does not turn";
  // Toggles both directions at once: x goes from 1 to -1, and y, which FilpY left at -1, returns
  // to 1.
  m->FilpXY();
  EXPECT_EQ(m->FaceingDirection, -1);
  EXPECT_EQ(m->FaceingDirectionY, 1);
  EXPECT_NEAR(hand->transform().position().x, -1.0f, 1e-5f);
}

class SensesTest : public testing_support::EngineTest {};

TEST_F(SensesTest, GroundAndWallQueriesAroundOwnPositionHonourMasks) {
  core_test::TestEntity e = core_test::SpawnTestEntity(glm::vec2(10, 10));
  CollisionSenses& s = *e.senses;
  s.GroundCheckRadius(0.5f);
  s.WallCheckDistance(2.0f);
  // The masks hold one bit per layer: layer 3 counts as ground and layer 4 as wall.
  s.WhatIsGround(1 << 3);
  s.WhatIsWall(1 << 4);
  // The check points sit far away: the queries do not use them.
  engine::GameObject* far = engine::CreateGameObject("far");
  // If a query started from this point, 40 units off on both axes, it would miss the wall placed
  // below.
  far->transform().SetPosition(glm::vec3(50, 50, 0));
  s.GroundCheck(&far->transform());

  engine::GameObject* wall = engine::CreateGameObject("wall");
  wall->SetLayer(4);
  // The box is 0.2 wide, so its near face is at x = 11.4, which is 1.4 from the entity: inside the
  // wall distance of 2, outside the ground radius of 0.5.
  wall->transform().SetPosition(glm::vec3(11.5f, 10, 0));
  wall->AddComponent<engine::BoxCollider2D>()->SetSize(glm::vec2(0.2f, 4));
  eng().RunFrames(1);
  EXPECT_TRUE(s.Walled());
  EXPECT_FALSE(s.Grounded()) << "the wall is not on the ground mask and out of the ground radius";

  // The same box now counts as ground only, so the wall query loses it although the distance is
  // unchanged.
  wall->SetLayer(3);
  eng().RunFrames(1);
  EXPECT_FALSE(s.Walled());
  EXPECT_FALSE(s.Grounded()) << "1.5 away is beyond the ground radius";
  // 1.6 reaches past the near face at 1.4. No frame runs in between, so the query uses the new
  // radius at once.
  s.GroundCheckRadius(1.6f);
  EXPECT_TRUE(s.Grounded());
}

TEST_F(SensesTest, UnsetCheckPointsAreReported) {
  core_test::TestEntity e = core_test::SpawnTestEntity();
  engine::LogCapture log;
  // Reading an unset point gives null and an error that names the entity, so a caller has to
  // expect null.
  EXPECT_EQ(e.senses->WallCheck(), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"engine::Transformnot implented onCoreTestEntity"});
  engine::GameObject* point = engine::CreateGameObject("point", &e.root->transform());
  // With an argument the method sets the point, without one it reads it.
  e.senses->WallCheckY(&point->transform());
  EXPECT_EQ(e.senses->WallCheckY(), &point->transform());
  engine::Destroy(point);
  // Drops the error from the first read, so the single one counted below belongs to the destroyed
  // point.
  log.Clear();
  EXPECT_EQ(e.senses->WallCheckY(), nullptr) << "a destroyed check point reads as unset";
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
