// Trigger contacts: one enter and one exit per contact on both objects, also when a collider is switched off,
// destroyed or deactivated; which pairs touch at all; the order of one step's reports.
#include "engine/object/tilemap.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::BodyType;

class TriggerTest : public PhysicsTest {
 protected:
  // A static trigger zone 2 x 2 at the origin and a ball of radius 0.25 starting at x = -3.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Box("zone", {0, 0}, {2, 2});
    zone->SetIsTrigger(true);
    zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    ball = Ball("ball", {-3, 0}, 0.25f);
    ballLog = ball->gameObject().AddComponent<TriggerLog>();
  }
  // Moves the ball to x and runs one step.
  void BallTo(float x) {
    ball->transform().SetPosition({x, 0, 0});
    Steps(1);
  }

  engine::BoxCollider2D* zone = nullptr;
  TriggerLog* zoneLog = nullptr;
  engine::Rigidbody2D* ball = nullptr;
  TriggerLog* ballLog = nullptr;
  using Events = std::vector<std::string>;
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterAndOneExitOnBothObjects) {
  ball->SetVelocity({5, 0});
  Steps(60);  // 1.2 s: from x = -3 to x = 3, through the zone
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball", "exit:ball"}));
  EXPECT_EQ(ballLog->events, (Events{"enter:zone", "exit:zone"}));
  EXPECT_EQ(engine::PhysicsWorld::Get().triggerContactCount(), 0u);
}

TEST_F(TriggerTest, ZonesMadeOfSeveralPiecesStillGiveOneEnterAndOneExit) {
  zone->SetEnabled(false);
  // A capsule (two circles and a box) lying across the ball's path, and a tile zone of three rectangles
  // (a staircase of cells) further on.
  engine::GameObject* capsuleGo = Object("capsule", {4, 0});
  auto* capsule = capsuleGo->AddComponent<engine::CapsuleCollider2D>();
  capsule->SetSize({3, 1});
  capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
  capsule->SetIsTrigger(true);
  engine::GameObject* tilesGo = Object("tiles", {8, 0});
  static const engine::Tile kZone{"zone"};
  auto* tiles = tilesGo->AddComponent<engine::TileLayer>();
  for (glm::ivec2 c : {glm::ivec2(0, -1), glm::ivec2(1, -1), glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(2, -1)})
    tiles->SetTile(c, &kZone);
  auto* tileZone = tilesGo->AddComponent<engine::TileLayerCollider>();
  tileZone->SetIsTrigger(true);
  ASSERT_GT(tileZone->rectangles().size(), 1u);

  ball->SetVelocity({5, 0});
  Steps(150);  // from x = -3 to x = 12, along y = 0 where the two tile rows meet
  EXPECT_EQ(ballLog->events, (Events{"enter:capsule", "exit:capsule", "enter:tiles", "exit:tiles"}));
}

TEST_F(TriggerTest, ContactBeginsAtTheEdge) {
  BallTo(-1.26f);  // 0.01 short of the zone's left edge
  EXPECT_TRUE(zoneLog->events.empty());
  BallTo(-1.24f);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball"}));
}

TEST_F(TriggerTest, StayingInsideDoesNotRepeatTheEnter) {
  BallTo(0.0f);
  BallTo(0.5f);
  BallTo(-0.5f);
  Steps(20);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball"}));
  EXPECT_EQ(engine::PhysicsWorld::Get().triggerContactCount(), 1u);
}

TEST_F(TriggerTest, SwitchingAColliderOffEndsItsContactsAtOnce) {
  BallTo(0.0f);
  zone->SetEnabled(false);
  EXPECT_EQ(ballLog->events, (Events{"enter:zone", "exit:zone"}));  // before any further step
  Steps(3);
  EXPECT_EQ(ballLog->events.size(), 2u);
  zone->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(ballLog->events, (Events{"enter:zone", "exit:zone", "enter:zone"}));
}

TEST_F(TriggerTest, DeactivatingAnObjectEndsItsContacts) {
  BallTo(0.0f);
  ball->gameObject().SetActive(false);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball", "exit:ball"}));
  Steps(2);
  ball->gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball", "exit:ball", "enter:ball"}));
}

TEST_F(TriggerTest, DestroyingAnObjectSendsOneExitToTheOther) {
  BallTo(0.0f);
  engine::Destroy(&ball->gameObject());
  Steps(3);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball", "exit:ball"}));
  EXPECT_EQ(engine::PhysicsWorld::Get().triggerContactCount(), 0u);
}

TEST_F(TriggerTest, DestroyedTriggerDuringAStepEndsBeforeTheNextStep) {
  // A pickup removing itself from its own enter callback, as projectiles and coins do.
  struct SelfRemover : engine::Component {
    void OnTriggerEnter(engine::Collider2D&) override { engine::Destroy(&gameObject()); }
  };
  zone->gameObject().AddComponent<SelfRemover>();
  Events zoneEvents;  // outlives the zone's own log
  zoneLog->shared = &zoneEvents;
  ball->SetVelocity({5, 0});
  Steps(40);
  EXPECT_EQ(ballLog->events, (Events{"enter:zone", "exit:zone"}));
  EXPECT_EQ(zoneEvents, (Events{"zone:enter:ball"}));  // its own exit came after it was gone
}

TEST_F(TriggerTest, ACallbackSwitchingTheOtherOffStillPairsEnterAndExit) {
  struct Switcher : engine::Component {
    engine::Collider2D* target = nullptr;
    void OnTriggerEnter(engine::Collider2D&) override { target->SetEnabled(false); }
  };
  zone->gameObject().AddComponent<Switcher>()->target = ball->GetComponent<engine::Collider2D>();
  BallTo(0.0f);
  BallTo(0.1f);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball", "exit:ball"}));
  EXPECT_EQ(ballLog->events, (Events{"enter:zone", "exit:zone"}));
}

TEST_F(TriggerTest, LayersThatDoNotCollideDoNotTouch) {
  ball->gameObject().SetLayer(10);
  zone->gameObject().SetLayer(5);
  engine::PhysicsWorld::Get().layers().SetCollision(5, 10, false);
  BallTo(0.0f);
  EXPECT_TRUE(zoneLog->events.empty());
  engine::PhysicsWorld::Get().layers().SetCollision(5, 10, true);
  Steps(1);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball"}));
}

TEST_F(TriggerTest, ContactNeedsABodyOnOneSide) {
  // Two shapes without bodies never touch, whatever their kind; a kinematic or static body is enough.
  auto* rock = Box("rock", {0, 0}, {1, 1});
  TriggerLog* rockLog = rock->gameObject().AddComponent<TriggerLog>();
  Steps(2);
  EXPECT_TRUE(rockLog->events.empty());
  EXPECT_TRUE(zoneLog->events.empty());

  ball->SetBodyType(BodyType::Kinematic);
  BallTo(0.0f);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball"}));
  EXPECT_TRUE(rockLog->events.empty());  // the rock is solid, and the ball is no trigger

  ball->SetBodyType(BodyType::Static);
  BallTo(-3.0f);
  BallTo(0.5f);
  EXPECT_EQ(zoneLog->events, (Events{"enter:ball", "exit:ball", "enter:ball"}));
}

TEST_F(TriggerTest, TwoCollidersOfOneBodyDoNotTouchEachOther) {
  auto* sensor = ball->gameObject().AddComponent<engine::CircleCollider2D>();
  sensor->SetRadius(1.0f);  // reaches x = -2, short of the zone
  sensor->SetIsTrigger(true);
  Steps(2);
  EXPECT_TRUE(ballLog->events.empty());
}

TEST_F(TriggerTest, HitBoxOnAChildReportsToTheChildsObject) {
  // A weapon's hit box: a trigger on a child of the wielder's body, moving with it.
  engine::GameObject* blade = Object("blade", {0, 0}, &ball->transform());
  blade->transform().SetLocalPosition({1, 0, 0});
  auto* box = blade->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.2f, 0.2f});
  box->SetIsTrigger(true);
  TriggerLog* bladeLog = blade->AddComponent<TriggerLog>();
  BallTo(-2.05f);  // the blade reaches x = -0.95, into the zone; the ball stays out of it
  EXPECT_EQ(bladeLog->events, (Events{"enter:zone"}));
  EXPECT_EQ(zoneLog->events, (Events{"enter:blade"}));
  EXPECT_TRUE(ballLog->events.empty());
}

TEST_F(TriggerTest, EntersOfAStepComeBeforeItsExits) {
  // A second zone far right; moving the ball from the first into the second in one step.
  auto* other = Box("other", {10, 0}, {2, 2});
  other->SetIsTrigger(true);
  Events all;
  ballLog->shared = &all;
  BallTo(0.0f);
  BallTo(10.0f);
  EXPECT_EQ(all, (Events{"ball:enter:zone", "ball:enter:other", "ball:exit:zone"}));
}

TEST_F(TriggerTest, TriggerOnAMovingBodyFindsStillObjects) {
  // A projectile: a kinematic body with a trigger circle flying past a solid crate without a body.
  auto* crate = Box("crate", {0, 3}, {1, 1});
  TriggerLog* crateLog = crate->gameObject().AddComponent<TriggerLog>();
  engine::Rigidbody2D* bolt = Ball("bolt", {-3, 3}, 0.2f, BodyType::Kinematic);
  bolt->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
  bolt->SetVelocity({10, 0});
  Steps(60);
  EXPECT_EQ(crateLog->events, (Events{"enter:bolt", "exit:bolt"}));
  EXPECT_NEAR(bolt->transform().position().x, 9.0f, 1e-3f);  // a trigger does not stop
}

}  // namespace
}  // namespace physics_test
