// The lightning strike before and after its arming event, and the explosion's knock directions.
#include "core/animation_event_handler.h"
#include "effect_targets.h"
#include "effects/boom.h"
#include "effects/lightning_projectile.h"
#include "engine/physics/layers.h"
#include "support/engine_fixture.h"

namespace {

// Builds strikes and explosions by hand and drives them through an animation event relay instead
// of a playing animation. Each test places targets, makes one effect, fires events on the relay
// and then reads hit points, velocity and whether the effect still exists. The relay member
// belongs to the effect made last, so a test that made two effects could send events only to the
// second.
class StrikeTest : public testing_support::EngineTest {
 protected:
  // A strike without an animator, so the test decides when the events come.
  lightningProjectile* MakeStrike(glm::vec2 playerPos) {
    engine::GameObject* go = engine::CreateGameObject("strike");
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    relay = go->AddComponent<AnimationEventHandler>();
    auto* strike = go->AddComponent<lightningProjectile>();
    // Layer 10 is the default layer of MakeTarget's hurt collider, so the mask and that default
    // have to change together.
    strike->whatIsPlayer = engine::LayerBit(10);
    strike->Hitbox = {-0.5f, -0.5f, 1, 1};
    strike->FireProjectile(playerPos, 1, 15, 5, {1, 0});
    return strike;
  }
  Boom* MakeBoom(glm::vec2 at) {
    engine::GameObject* go = engine::CreateGameObject("boom");
    go->transform().SetPosition(glm::vec3(at, 0));
    relay = go->AddComponent<AnimationEventHandler>();
    auto* boom = go->AddComponent<Boom>();
    boom->eventHandler = relay;
    // The box reaches 2 units to either side, which takes in targets at -1 and 1 but not one at
    // 10.
    boom->Hitbox = {-2, -1, 4, 2};
    boom->whatIsPlayer = engine::LayerBit(10);
    boom->damage = 7;
    boom->knockbackAngle = {1, 0};
    boom->knockbackStrength = 4;
    return boom;
  }
  AnimationEventHandler* relay = nullptr;
};

TEST_F(StrikeTest, LightningWaitsForItsArmingEventThenStrikesOnce) {
  Target player = MakeTarget({0, 0});
  lightningProjectile* strike = MakeStrike({0.2f, 0.1f});
  engine::Ref<engine::GameObject> alive = &strike->gameObject();
  EXPECT_EQ(glm::vec2(strike->transform().position()), glm::vec2(0.2f, 0.1f));
  eng().RunFrames(10);
  EXPECT_FLOAT_EQ(player.hp(), 100) << "harmless during the wind-up";
  EXPECT_TRUE(alive);
  // Only this event arms the strike; the ten frames before it passed with the target already
  // inside the box.
  relay->AnimatinOnSkillStartTrigger();
  eng().RunFrames(3);
  // 100 - 15 = 85. Three frames ran after arming, so a strike that hit on each of them would leave
  // less.
  EXPECT_FLOAT_EQ(player.hp(), 85);
  EXPECT_FALSE(alive);
}

TEST_F(StrikeTest, LightningThatStrikesNothingGoesAtTheEndOfItsAnimation) {
  Target player = MakeTarget({5, 0});
  lightningProjectile* strike = MakeStrike({0, 0});
  engine::Ref<engine::GameObject> alive = &strike->gameObject();
  eng().RunFrame();
  relay->AnimatinOnSkillStartTrigger();
  eng().RunFrames(3);
  // Arming alone does not end a strike that finds no target; the finish event below does.
  EXPECT_TRUE(alive);
  relay->AnimationSkillFinishTirgger();
  eng().RunFrame();
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(player.hp(), 100);
}

// Away from the blast: left of it towards -1, right of it towards +1, whatever the explosion faces.
TEST_F(StrikeTest, ExplosionKnocksEachTargetAwayFromItself) {
  Target left = MakeTarget({-1, 0});
  Target right = MakeTarget({1, 0});
  Boom* boom = MakeBoom({0, 0});
  // Turned to face the other way, so a push taken from the explosion's own facing would swap the
  // two signs below.
  boom->transform().SetEulerAngles({0, 180, 0});
  engine::Ref<engine::GameObject> alive = &boom->gameObject();
  eng().RunFrame();
  // Damage, knockback and removal all happen inside this call: no frame runs before the checks
  // that follow.
  relay->BoomTrigger();
  EXPECT_LT(left.velocity().x, 0);
  EXPECT_GT(right.velocity().x, 0);
  EXPECT_FLOAT_EQ(left.hp(), 93);
  EXPECT_FLOAT_EQ(right.hp(), 93);
  EXPECT_FALSE(alive);
}

TEST_F(StrikeTest, ExplosionWithAnEmptyBoxWaitsUntilItsDisplayEnds) {
  Target far = MakeTarget({10, 0});
  Boom* boom = MakeBoom({0, 0});
  engine::Ref<engine::GameObject> alive = &boom->gameObject();
  eng().RunFrame();
  relay->BoomTrigger();
  eng().RunFrame();
  EXPECT_TRUE(alive);
  relay->BoomDisPlayTrigger();
  eng().RunFrame();
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(far.hp(), 100);
}

}  // namespace
