// Enemy projectiles: flight speed from the launch vector, homing, first contact, the start-step hit centre and
// the lifetime of a shot that never hits.
#include "effect_targets.h"
#include "effects/projectile.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/physics/layers.h"
#include "support/engine_fixture.h"

namespace {

class ProjectileTest : public testing_support::EngineTest {
 protected:
  /// The straight enemy shot, launched in the same frame it is made, as the attack states do.
  Projectile* Launch(glm::vec2 from, glm::vec2 angle, float speed, EnemyType type = EnemyType::rangeEnemy,
                     float damage = 10) {
    engine::GameObject* go =
        engine::Instantiate(type == EnemyType::wankEnemy ? "enemy_orb" : "enemy_bolt", glm::vec3(from, 0));
    auto* shot = go->GetComponent<Projectile>();
    shot->hitEffect.clear();
    shot->FireProjectile(type, angle, speed, 1, damage, 5, {1, 0});
    return shot;
  }
  static glm::vec2 Velocity(Projectile& p) { return p.GetComponent<engine::Rigidbody2D>()->velocity(); }
};

// The launch vector is the displacement to the player, not a direction: the farther, the faster.
TEST_F(ProjectileTest, SpeedScalesWithTheDistanceToThePlayer) {
  struct Case {
    glm::vec2 displacement;
    float speed, expected;
  } cases[] = {{{4, 0}, 2, 8}, {{1, 0}, 2, 2}, {{0, 3}, 1.5f, 4.5f}};
  for (const Case& c : cases) {
    Projectile* shot = Launch({-50, 0}, c.displacement, c.speed);
    eng().RunFrame();
    EXPECT_NEAR(glm::length(Velocity(*shot)), c.expected, 1e-4f);
  }
}

TEST_F(ProjectileTest, ZeroAngleFliesAlongTheRightVector) {
  engine::GameObject* go = engine::Instantiate("enemy_bolt", {0, 0, 0}, engine::Transform::EulerToQuat({0, 0, 90}));
  go->GetComponent<Projectile>()->FireProjectile(EnemyType::rangeEnemy, {0, 0}, 3, 1, 1, 5, {1, 0});
  eng().RunFrame();
  const glm::vec2 v = Velocity(*go->GetComponent<Projectile>());
  EXPECT_NEAR(v.x, 0, 1e-4f);
  EXPECT_NEAR(v.y, 3, 1e-4f);
}

TEST_F(ProjectileTest, FirstContactHitsEveryTargetFoundThenEndsTheShot) {
  Target a = MakeTarget({0.1f, 0.05f});
  Target b = MakeTarget({0.1f, -0.05f});
  Projectile* shot = Launch({0, 0}, {1, 0}, 0.1f, EnemyType::rangeEnemy, 12);
  engine::Ref<engine::GameObject> alive = &shot->gameObject();
  eng().RunFrames(3);
  EXPECT_FLOAT_EQ(a.hp(), 88);
  EXPECT_FLOAT_EQ(b.hp(), 88);
  EXPECT_FALSE(alive) << "the shot is gone after its first contact";
  EXPECT_GT(a.velocity().x, 0) << "knocked along the launcher's facing";
}

TEST_F(ProjectileTest, WallsInTheMaskStopItWithoutDamage) {
  engine::GameObject* wall = engine::CreateGameObject("wall");
  wall->SetLayer(8);
  wall->transform().SetPosition({0.5f, 0, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 3});
  Target behind = MakeTarget({3, 0});
  Projectile* shot = Launch({0, 0}, {3, 0}, 1);
  engine::Ref<engine::GameObject> alive = &shot->gameObject();
  eng().RunFrames(30);
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(behind.hp(), 100);
}

// The hit circle is placed from the fire point before the first physics step, not from the world origin.
TEST_F(ProjectileTest, FirstPhysicsStepChecksAroundTheShotNotTheOrigin) {
  Target atOrigin = MakeTarget({0, 0});
  Projectile* shot = Launch({10, 0}, {1, 0}, 1);
  engine::Ref<engine::GameObject> alive = &shot->gameObject();
  eng().RunFrames(3);
  EXPECT_FLOAT_EQ(atOrigin.hp(), 100);
  EXPECT_TRUE(alive);
}

TEST_F(ProjectileTest, HomingShotReaimsAtThePlayerEveryStepAndSlowsAsItCloses) {
  Target player = MakeTarget({3, 2});
  Projectile* orb = Launch({0, 0}, {1, 0}, 1, EnemyType::wankEnemy);
  eng().RunFrames(2);
  ASSERT_TRUE(orb->detectedObject);
  const float h = orb->GetComponent<engine::SpriteRenderer>()->bounds().size.y;
  const glm::vec2 p = glm::vec2(orb->transform().position());
  const glm::vec2 v = Velocity(*orb);
  // Aimed at the player's position less half the orb's height, as of the last step.
  EXPECT_NEAR(v.y / v.x, (2 - p.y - h / 2) / (3 - p.x), 0.05f);
  const float early = glm::length(v);
  eng().RunFrames(30);
  ASSERT_TRUE(orb->alive());
  EXPECT_LT(glm::length(Velocity(*orb)), early);
  (void)player;
}

TEST_F(ProjectileTest, AShotThatNeverHitsRemovesItselfAfterItsLifetime) {
  Projectile* shot = Launch({0, 0}, {1, 0}, 0.5f);
  engine::Ref<engine::GameObject> alive = &shot->gameObject();
  const float life = shot->lifeTime;
  ASSERT_GT(life, 0);
  eng().RunFrames(static_cast<int>((life - 0.1f) * 60));
  EXPECT_TRUE(alive);
  eng().RunFrames(12);
  EXPECT_FALSE(alive);
}

}  // namespace
