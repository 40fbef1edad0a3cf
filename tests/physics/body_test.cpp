// Bodies: velocity, gravity, body types, keeping bodies and transforms in step, colliders on children
// (also under a parent turned half about y), and the collision matrix.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BodyType;
using engine::Physics2D;

TEST_F(PhysicsTest, DynamicBodyMovesByItsVelocityWithoutGravity) {
  engine::Rigidbody2D* rb = Ball("ball", {0, 0}, 0.25f);
  rb->SetVelocity({5, -2});
  Steps(10);  // 0.2 s
  EXPECT_NEAR(rb->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(rb->transform().position().y, -0.4f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, -2.0f, 1e-4f);
  EXPECT_EQ(rb->position(), glm::vec2(rb->transform().position()));
}

TEST_F(PhysicsTest, GravityScaleMultipliesTheWorldsGravity) {
  engine::PhysicsWorld::Get().SetGravity({0, -10});
  engine::Rigidbody2D* plain = Ball("plain", {0, 0}, 0.25f);
  engine::Rigidbody2D* floating = Ball("floating", {5, 0}, 0.25f);
  engine::Rigidbody2D* heavy = Ball("heavy", {10, 0}, 0.25f);
  floating->SetGravityScale(0.0f);
  heavy->SetGravityScale(2.0f);
  Steps(50);  // 1 s
  EXPECT_NEAR(plain->velocity().y, -10.0f, 1e-3f);
  EXPECT_EQ(floating->velocity().y, 0.0f);
  EXPECT_EQ(floating->transform().position().y, 0.0f);
  EXPECT_NEAR(heavy->velocity().y, -20.0f, 1e-3f);
}

TEST_F(PhysicsTest, VelocitySetBeforeTheFirstStepIsKept) {
  engine::GameObject* go = Object("bolt", {0, 0});
  go->SetActive(false);
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  rb->SetVelocity({0, 3});
  EXPECT_EQ(rb->velocity(), glm::vec2(0, 3));
  go->SetActive(true);
  Steps(5);
  EXPECT_NEAR(go->transform().position().y, 0.3f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyMovesButIsNotPushed) {
  engine::Rigidbody2D* mover = Ball("mover", {0, 0}, 0.5f, BodyType::Kinematic);
  engine::Rigidbody2D* pushed = Ball("pushed", {1.2f, 0}, 0.5f);
  mover->SetVelocity({2, 0});
  pushed->SetVelocity({-2, 0});
  Steps(25);  // 0.5 s: they meet after about 0.05 s
  EXPECT_NEAR(mover->transform().position().x, 1.0f, 1e-3f);
  EXPECT_GT(pushed->transform().position().x, mover->transform().position().x + 0.95f);
}

TEST_F(PhysicsTest, StaticBodyIgnoresVelocity) {
  engine::Rigidbody2D* rb = Ball("post", {1, 1}, 0.5f, BodyType::Static);
  rb->SetVelocity({3, 3});
  Steps(5);
  EXPECT_EQ(rb->velocity(), glm::vec2(0));
  EXPECT_EQ(glm::vec2(rb->transform().position()), glm::vec2(1, 1));
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  engine::Rigidbody2D* rb = Ball("player", {0, 0}, 0.25f);
  rb->SetVelocity({1, 0});
  Steps(5);
  rb->transform().SetPosition({20, 5, 3});  // like a portal moving the player
  Steps(5);
  EXPECT_NEAR(rb->transform().position().x, 20.1f, 1e-3f);
  EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-4f);
  EXPECT_EQ(rb->transform().position().z, 3.0f);  // depth is the transform's own
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);

  rb->SetPosition({-4, -4});
  EXPECT_EQ(rb->transform().position(), glm::vec3(-4, -4, 3));
  EXPECT_EQ(NameOf(Physics2D::OverlapCircle({-4, -4}, 0.1f)), "player");
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheBody) {
  engine::GameObject* root = Object("enemy", {0, 0});
  auto* rb = root->AddComponent<engine::Rigidbody2D>();
  rb->SetFixedRotation(true);
  engine::GameObject* hurt = Object("hurtbox", {0, 0}, &root->transform());
  hurt->transform().SetLocalPosition({0, 1, 0});
  auto* box = hurt->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.5f, 0.5f});
  EXPECT_EQ(box->attachedRigidbody(), rb);

  rb->SetVelocity({5, 0});
  Steps(10);  // 1 unit to the right
  EXPECT_EQ(Physics2D::OverlapCircle({1, 1}, 0.05f), box);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1}, 0.05f), nullptr);
  EXPECT_NEAR(hurt->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodyWithoutFixedRotationTurnsItsTransform) {
  engine::GameObject* go = Object("spinner", {0, 0});
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  go->AddComponent<engine::BoxCollider2D>();
  rb->AddForce({50, 0});  // a push through the centre moves it without turning it
  Steps(2);
  EXPECT_GT(go->transform().position().x, 0.0f);
  EXPECT_NEAR(go->transform().eulerAngles().z, 0.0f, 1e-3f);
  // A box hit off-centre by a ball starts turning; with fixed rotation it would not.
  rb->SetVelocity({0, 0});
  engine::Rigidbody2D* ball = Ball("ball", {-2, 0.4f}, 0.1f);
  ball->SetVelocity({10, 0});
  Steps(20);
  const float turned = go->transform().eulerAngles().z;
  EXPECT_GT(std::min(turned, 360.0f - turned), 1.0f);
}

// The facing turn: a half turn about y mirrors every child's x.
TEST_F(PhysicsTest, HalfTurnAboutYMirrorsChildColliders) {
  engine::GameObject* root = Object("player", {5, 0});
  auto* rb = root->AddComponent<engine::Rigidbody2D>();
  rb->SetFixedRotation(true);
  engine::GameObject* weapon = Object("weapon", {0, 0}, &root->transform());
  weapon->transform().SetLocalPosition({1, 0.5f, 0});
  auto* blade = weapon->AddComponent<engine::BoxCollider2D>();
  blade->SetSize({0.5f, 0.2f});
  blade->SetOffset({0.5f, 0});  // reaches from x = 1.25 to 1.75 in the parent's frame
  blade->SetIsTrigger(true);
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapCircle({6.6f, 0.5f}, 0.05f), blade);

  root->transform().Rotate({0, 180, 0});
  EXPECT_EQ(Physics2D::OverlapCircle({6.6f, 0.5f}, 0.05f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({3.4f, 0.5f}, 0.05f), blade);
  EXPECT_NEAR(blade->bounds().center().x, 3.5f, 1e-4f);
  EXPECT_NEAR(blade->bounds().center().y, 0.5f, 1e-4f);

  // Still mirrored while the body moves, and back after a second half turn.
  rb->SetVelocity({-5, 0});
  Steps(10);
  EXPECT_EQ(Physics2D::OverlapCircle({2.4f, 0.5f}, 0.05f), blade);
  root->transform().Rotate({0, 180, 0});
  EXPECT_EQ(Physics2D::OverlapCircle({5.6f, 0.5f}, 0.05f), blade);
}

TEST_F(PhysicsTest, HalfTurnMirrorsABodilessChildToo) {
  engine::GameObject* root = Object("trap", {0, 0});
  engine::GameObject* point = Object("point", {0, 0}, &root->transform());
  point->transform().SetLocalPosition({2, 1, 0});
  point->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  root->transform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_NE(Physics2D::OverlapCircle({-2, 1}, 0.05f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2, 1}, 0.05f), nullptr);
}

TEST_F(PhysicsTest, CollidersFindANewBodyWhenOneIsAdded) {
  engine::GameObject* go = Object("crate", {0, 0});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Steps(1);
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  rb->SetVelocity({0, 10});
  Steps(5);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1}, 0.05f), box);
  EXPECT_GT(rb->mass(), 0.99f);  // the 1 x 1 box gives it its mass
  EXPECT_LT(rb->mass(), 1.01f);
}

// A ball on layer 3 rolls at 5 units/s for a second towards a wall on layer 8 whose left face is at x = 2.5.
float BallAfterRollingAtAWall(engine::Rigidbody2D* ball) {
  ball->gameObject().SetLayer(3);
  ball->SetVelocity({5, 0});
  engine::Engine::Get().RunFrames(50);
  return ball->transform().position().x;
}

TEST_F(PhysicsTest, CollidersOfARemovedBodyStayWhereTheObjectIs) {
  engine::Rigidbody2D* rb = Ball("ball", {0, 0}, 0.5f);
  rb->SetVelocity({5, 0});
  Steps(10);  // at x = 1
  engine::GameObject& go = rb->gameObject();
  engine::Destroy(rb);
  Steps(10);  // the collider is a still shape of its own now
  EXPECT_EQ(go.GetComponent<engine::Collider2D>()->attachedRigidbody(), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({1, 0}, 0.05f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.05f), nullptr);
}

TEST_F(PhysicsTest, BodyUnderAMovingBodyKeepsItsOwnPath) {
  // The child body registers first, so a naive write-back would let the parent's move carry it off its path.
  engine::GameObject* parent = Object("parent", {0, 0});
  engine::GameObject* child = Object("child", {0, 5}, &parent->transform());
  auto* childBody = child->AddComponent<engine::Rigidbody2D>();
  auto* parentBody = parent->AddComponent<engine::Rigidbody2D>();
  childBody->SetVelocity({0, 1});
  parentBody->SetVelocity({2, 0});
  Steps(10);  // 0.2 s
  EXPECT_NEAR(parent->transform().position().x, 0.4f, 1e-4f);
  EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child->transform().position().y, 5.2f, 1e-4f);
}

TEST_F(PhysicsTest, MovingBodiesAndShapesKeepTheirPieces) {
  // Far from the origin, where rounding is coarse, a body with a child collider and a bodiless crate move for
  // a while; none of it needs building again.
  engine::Rigidbody2D* rb = Ball("walker", {510, -1025}, 0.4f);  // crosses x = 512 and y = -1024
  engine::GameObject* hand = Object("hand", {0, 0}, &rb->transform());
  hand->transform().SetLocalPosition({0.7f, 0.3f, 0});
  hand->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
  engine::BoxCollider2D* crate = Box("crate", {650, -900}, {1, 1});
  rb->SetVelocity({3.3f, 1.7f});
  Steps(1);
  const std::uint64_t before = engine::PhysicsWorld::Get().rebuildCount();
  for (int i = 0; i < 50; ++i) {
    crate->transform().SetPosition({650.0f + 0.37f * i, -900.0f, 0.0f});
    Steps(1);
  }
  EXPECT_EQ(engine::PhysicsWorld::Get().rebuildCount(), before);
  EXPECT_EQ(Physics2D::OverlapCircle(glm::vec2(hand->transform().position()), 0.05f),
            hand->GetComponent<engine::Collider2D>());
  // Turning the walker moves the hand relative to the body: that one is built again.
  rb->transform().Rotate({0, 180, 0});
  Steps(1);
  EXPECT_EQ(engine::PhysicsWorld::Get().rebuildCount(), before + 2);  // the ball flips too
}

TEST_F(PhysicsTest, SolidBodiesStopEachOther) {
  Box("wall", {3, 0}, {1, 4}, 8);
  const float x = BallAfterRollingAtAWall(Ball("ball", {0, 0}, 0.5f));
  EXPECT_GT(x, 1.95f);  // it got there
  EXPECT_LT(x, 2.02f);  // and no further than touching
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
  engine::PhysicsWorld::Get().layers().SetCollision(3, 8, false);
  EXPECT_FALSE(engine::PhysicsWorld::Get().layers().Collides(8, 3));
  EXPECT_TRUE(engine::PhysicsWorld::Get().layers().Collides(3, 3));
  Box("wall", {3, 0}, {1, 4}, 8);
  EXPECT_GT(BallAfterRollingAtAWall(Ball("ball", {0, 0}, 0.5f)), 4.9f);
}

TEST_F(PhysicsTest, IgnoringALayerPairLaterLetsBodiesPass) {
  engine::Rigidbody2D* ball = Ball("ball", {0, 0}, 0.5f);
  Box("wall", {3, 0}, {1, 4}, 8);
  ball->SetVelocity({5, 0});
  Steps(50);
  ASSERT_LT(ball->transform().position().x, 2.02f);
  Physics2D::IgnoreLayerCollision(0, 8);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 0));
  ball->SetVelocity({5, 0});
  Steps(50);
  EXPECT_GT(ball->transform().position().x, 4.5f);
}

TEST_F(PhysicsTest, DisabledBodyLeavesTheWorldAndComesBack) {
  engine::Rigidbody2D* rb = Ball("ball", {0, 0}, 0.5f);
  rb->SetVelocity({1, 0});
  Steps(5);
  rb->SetEnabled(false);
  Steps(5);
  EXPECT_NEAR(rb->transform().position().x, 0.1f, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapCircle({0.1f, 0}, 0.05f), nullptr);
  rb->SetEnabled(true);
  Steps(5);
  EXPECT_NEAR(rb->transform().position().x, 0.2f, 1e-4f);  // kept its velocity
}

TEST_F(PhysicsTest, EveryBodyAndColliderLeavesWithTheScene) {
  Ball("ball", {0, 0}, 0.5f)->SetVelocity({1, 0});
  Box("wall", {3, 0}, {1, 4})->SetIsTrigger(true);
  Steps(2);
  ASSERT_EQ(engine::PhysicsWorld::Get().colliders().size(), 2u);
  engine::SceneRegistry::Register("physics-empty", [](engine::Scene&) {});
  ASSERT_TRUE(eng().LoadSceneNow("physics-empty"));
  EXPECT_TRUE(engine::PhysicsWorld::Get().colliders().empty());
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10.0f), nullptr);
  Steps(2);
}

TEST_F(PhysicsTest, ComponentsCanBeAddedByKindName) {
  engine::RegisterPhysicsComponentKinds();
  engine::GameObject* go = Object("prop", {2, 2});
  auto* capsule = dynamic_cast<engine::CapsuleCollider2D*>(go->AddComponent("CapsuleCollider2D"));
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({2, 2}, 0.1f), capsule);
  EXPECT_NE(dynamic_cast<engine::Rigidbody2D*>(go->AddComponent("Rigidbody2D")), nullptr);
  EXPECT_EQ(capsule->attachedRigidbody(), go->GetComponent<engine::Rigidbody2D>());
}

}  // namespace
}  // namespace physics_test
