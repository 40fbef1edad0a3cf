// The skill: charge levels capped by the attack, the aim kept on the side the wielder faces, the weak-point
// strike against defence, life steal with its tint and timer, the dash and the invincibility window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/launchable.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/templates.h"
#include "engine/object/transform.h"
#include "support/core_rig.h"
#include "weapons/skill.h"
#include "weapons/weapon_sprite.h"
#include "player/wielder_fixture.h"

namespace {

// Enemies are put on this layer and the skill's mask is built from it; the two must agree or the
// weak-point strike finds nothing.
constexpr int kTargetLayer = 11;

/// A projectile that only remembers how it was launched.
class ShotRecorder : public engine::Component, public ILaunchable {
 public:
  // Static, because each shot is spawned from a template as an object of its own and the test
  // holds no pointer to it. The lists outlive a test, so SetUp empties them.
  static inline std::vector<std::string> shots;
  static inline std::vector<glm::vec2> knockbackAngles;
  void FireProjectile(engine::Transform*, glm::vec2 angle, float speed, int faceDirection, float damage,
                      float knockbackStrength, glm::vec2 knockbackAngle) override {
    // Whole numbers print without a decimal point, so a speed of 4.0 reads "speed 4"; the expected
    // strings depend on it.
    shots.push_back(fmt::format("({:.2f}, {:.2f}) speed {} face {} damage {} knockback {}", angle.x, angle.y, speed,
                                faceDirection, damage, knockbackStrength));
    knockbackAngles.push_back(knockbackAngle);
  }
};

// The launch direction part of a recorded shot: "(x, y)".
std::string Direction(const std::string& shot) { return shot.substr(0, shot.find(')') + 1); }

// Drives the player's skill weapon through the animation events that would normally call it,
// mostly without running frames. The primary weapon is armed too, for its sprite.
class SkillTest : public weapons_test::WielderTest {
 protected:
  void SetUp() override {
    WielderTest::SetUp();
    core_test::RegisterCoreTestTemplates();
    // Must be registered before a test fires: the attack below names the template by this string.
    engine::Templates::Register("TestSkillShot", [](engine::GameObject& root) { root.AddComponent<ShotRecorder>(); });
    ShotRecorder::shots.clear();
    ShotRecorder::knockbackAngles.clear();
    // The wielder's attack is added to the level's own damage, so levels 0 to 2 deal 11, 12 and
    // 13.
    stats_->Attribute(attr::kBase, attr::kAttack).ChangeCurrentAndMax(10.0f);  // attack

    auto primary = Asset(1);  // the primary weapon draws a sprite, which life steal tints
    auto sprites = std::make_unique<WeaponSpriteData>();
    sprites->InitializeAttackData(1);
    primary->ComponentData.push_back(std::move(sprites));
    Arm(weapon_, primary);

    skillWeapon_ = player_->skillWeapon.get();
    auto data = Asset(1);
    auto skill = std::make_unique<AttackSkillData>();
    // The seconds that life steal lasts.
    skill->drawnNum = 2.0f;
    skill->DetectableLayers = 1 << kTargetLayer;
    // Creates the single attack entry; AttackData()[0] below does not exist before this call.
    skill->InitializeAttackData(1);
    AttackSKill& a = skill->AttackData()[0];
    a.ferfabSkill = "TestSkillShot";
    // Speed, damage and knockback are each indexed by the charge level. Three entries fit a
    // maximum level of 2, so raising maxSkillNum needs longer lists.
    a.skillSpeed = {4, 6, 9};
    a.damage = {1, 2, 3};
    a.knockbackStrength = {5, 6, 7};
    a.maxSkillNum = 2;
    // The weak-point tests place their enemies 1.5 to 2 units ahead and at most 0.5 up or down,
    // which this box has to cover on the side the wielder faces.
    a.Hitbox = {0.0f, -1.0f, 3.0f, 2.0f};
    a.knockbackAngle = {0.25f, 0.75f};
    data->ComponentData.push_back(std::move(skill));
    Arm(skillWeapon_, data);
    // Fetched only after arming, since the component belongs to the weapon that the asset sets up.
    skill_ = skillWeapon_->GetComponent<Skill>();
    skillWeapon_->SkillEnter();
  }

  // The movement input as the joystick gives it (the handler refreshes it each frame).
  void Aim(glm::vec2 input) {
    // Both are needed: the handler's copy takes effect at once, and the joystick keeps the value
    // when a later frame copies it again.
    joystick_->SetInputFromOffset(input);
    input_->RawmovementInput = input;
  }
  float ReadyShootZ() const { return skillWeapon_->ReadyShoot->transform().eulerAngles().z; }
  /// Whether the skill weapon's sprite is turned `z` degrees about the view axis.
  bool SpriteTurnedBy(float z) const {
    const glm::quat expected = engine::Transform::EulerToQuat({0, 0, z});
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets through a difference of roughly 1.6 degrees.
    return std::abs(glm::dot(expected, skillWeapon_->WeaponSpriteObject->transform().rotation())) > 1.0f - 1e-4f;
  }

  // The layer goes on the damage receiver's object, the part the skill's query has to find. The
  // caller destroys the root when several enemies follow each other in one test.
  core_test::TestEntity Enemy(glm::vec2 at, float defence, bool weak) {
    core_test::TestEntity e = core_test::SpawnTestEntity(at);
    e.damage->gameObject().SetLayer(kTargetLayer);
    e.Base(attr::kDefence).ChangeCurrentAndMax(defence);
    e.stats->isWeakness = weak;
    return e;
  }

  Weapon* skillWeapon_ = nullptr;
  Skill* skill_ = nullptr;
};

// The last case asks for level 5 and gets the numbers of level 2; without the cap it would read
// past the three entries.
TEST_F(SkillTest, TheChargeLevelIsCappedAtTheAttacksMaximum) {
  const std::pair<int, const char*> cases[] = {
      {0, "speed 4 face 1 damage 11 knockback 5"},
      {1, "speed 6 face 1 damage 12 knockback 6"},
      {2, "speed 9 face 1 damage 13 knockback 7"},
      {5, "speed 9 face 1 damage 13 knockback 7"},
  };
  for (const auto& [num, expected] : cases) {
    ShotRecorder::shots.clear();
    skillWeapon_->EventHandler->SkillNum = num;
    // Fires within the call, so the shot can be read without running a frame.
    skillWeapon_->EventHandler->AnimatinOnSkillStartTrigger();
    ASSERT_EQ(ShotRecorder::shots.size(), 1u) << num;
    EXPECT_NE(ShotRecorder::shots[0].find(expected), std::string::npos) << num << ": " << ShotRecorder::shots[0];
  }
}

// The part of the input that points behind the wielder is dropped and the rest is not scaled up
// again: facing right, (-0.71, 0.71) becomes (0, 0.71). Indicator and shot are checked separately,
// as the event fires from the input while the indicator needs its own update.
TEST_F(SkillTest, TheAimStaysOnTheSideTheWielderFaces) {
  struct Case {
    int facing;
    glm::vec2 input;
    float aim;
    const char* shot;
  };
  const float d = 0.70710678f;
  const Case cases[] = {
      {1, {d, d}, 45.0f, "(0.71, 0.71)"},
      {1, {-d, d}, 90.0f, "(0.00, 0.71)"},     // up and backwards: straight up, a shorter shot
      {1, {-d, -d}, -90.0f, "(0.00, -0.71)"},  // the clamp of a wielder facing right
      {-1, {d, -d}, -90.0f, "(0.00, -0.71)"},  // down and backwards for a wielder facing left
      {-1, {-d, d}, 135.0f, "(-0.71, 0.71)"},
      {-1, {d, d}, 90.0f, "(0.00, 0.71)"},
  };
  for (const Case& c : cases) {
    // Filp turns to the other side each time, so it is called only when the facing differs.
    if (Move().FaceingDirection != c.facing) Move().Filp();
    Aim(c.input);
    skill_->WeaponRationChange();
    const glm::quat expected = engine::Transform::EulerToQuat({0, 0, c.aim});
    // Compared as rotations, because one pose can be written with different Euler angles, such as
    // -90 and 270.
    EXPECT_NEAR(std::abs(glm::dot(expected, skillWeapon_->ReadyShoot->transform().rotation())), 1.0f, 1e-4f)
        << c.facing << " " << c.input.x << "," << c.input.y;
    ShotRecorder::shots.clear();
    skillWeapon_->EventHandler->AnimatinOnSkillStartTrigger();
    ASSERT_EQ(ShotRecorder::shots.size(), 1u);
    EXPECT_EQ(Direction(ShotRecorder::shots[0]), c.shot) << c.facing << " " << c.input.x << "," << c.input.y;
  }
}

TEST_F(SkillTest, AtRestTheShotFliesAlongTheSkillsRightVector) {
  Aim({0.0f, 0.0f});
  skillWeapon_->EventHandler->AnimatinOnSkillStartTrigger();
  const glm::vec3 right = skillWeapon_->transform().right();
  EXPECT_EQ(Direction(ShotRecorder::shots.at(0)), fmt::format("({:.2f}, {:.2f})", right.x, right.y));
  Move().Filp();
  // With no input there is no aim angle, so the indicator must take over the wielder's half turn
  // about y.
  skill_->WeaponRationChange();
  EXPECT_NEAR(
      std::abs(glm::dot(engine::Transform::EulerToQuat({0, 180, 0}), skillWeapon_->ReadyShoot->transform().rotation())),
      1.0f, 1e-4f)
      << "the indicator turns with the wielder";
}

TEST_F(SkillTest, AWeakPointStrikeTakesTheFullMaximumBeforeDefence) {
  struct Case {
    float defence;
    bool weak;
    float hpAfter;
  };
  // The target starts with 100 health. A weak-point strike takes all of it at defence 0 and 85 at
  // defence 20; a target that is not weak loses nothing.
  const Case cases[] = {{0, true, 0}, {20, true, 15}, {0, false, 100}};
  for (const Case& c : cases) {
    const glm::vec2 me(skillWeapon_->transform().position());
    core_test::TestEntity e = Enemy(me + glm::vec2(1.5f, 0.0f), c.defence, c.weak);
    // A cooldown far ahead and a lowered flag: if the flag is up afterwards, the strike itself has
    // raised it.
    input_->SkillCD = 99.0f;
    input_->isSkillOver = false;
    input_->AttackInputs[skill] = true;
    // Clears the pull of the row before, so the velocity check below sees this row's strike alone.
    wielder_->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    skillWeapon_->EventHandler->Animtion_WeakenessDetected();
    EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), c.hpAfter) << "defence " << c.defence;
    EXPECT_FALSE(input_->AttackInputs[skill]);
    EXPECT_TRUE(skill_->isWeaknessMinDis) << "found something, weak or not";
    EXPECT_EQ(input_->isSkillOver, c.weak) << "the skill is ready again after a weak-point strike";
    EXPECT_EQ(BodyVelocity().x > 1.0f, c.weak) << "only a weak target pulls the wielder";
    EXPECT_FALSE(skillWeapon_->anim->GetBool("isweakness"));
    engine::Destroy(e.root);
    // A frame for the destruction to take effect, so the next row's query cannot find this enemy
    // again.
    eng().RunFrame();
    // Finding a target leaves the mark up, and the next row must see it raised by its own strike.
    skill_->isWeaknessMinDis = false;
  }
}

TEST_F(SkillTest, TheWeakPointDashCoversTheDistanceAcrossTheOrigin) {
  // Positions on both sides of x = 0: the dash must still cover the whole gap in a tenth of a second.
  wielder_->GetComponent<engine::Rigidbody2D>()->SetPosition({-1.0f, 0.0f});
  // Body and transform are both moved, so the position read on the next line is right without a
  // physics step.
  wielder_->transform().SetPosition({-1.0f, 0.0f, 0.0f});
  const glm::vec2 me(skillWeapon_->transform().position());
  core_test::TestEntity e = Enemy({me.x + 1.5f, me.y + 0.5f}, 0, true);
  skillWeapon_->EventHandler->Animtion_WeakenessDetected();
  // The gap of (1.5, 0.5) covered in 0.1 s gives (15, 5).
  EXPECT_NEAR(BodyVelocity().x, 15.0f, 1e-3f);
  EXPECT_NEAR(BodyVelocity().y, 5.0f, 1e-3f);
  EXPECT_EQ(skill_->StopWeaknessPos, glm::vec2(e.root->transform().position()));
}

// The skill component was built for the first weapon set and re-targeted to this asset: its 2 s apply.
TEST_F(SkillTest, LifeStealLastsItsTimeAndASecondStartRestartsIt) {
  CoreStats& steal = stats_->Attribute(attr::kBuff, attr::kLifeSteal);
  // A maximum of 0 would hold an ordinary change at 0, so the value of 1 below shows that the
  // effect goes past it.
  steal.ChangeCurrentAndMax(0.0f);
  // The tint falls on the primary weapon's sprite, not on the skill weapon's.
  engine::SpriteRenderer& tint = *weapon_->WeaponSpriteObject->GetComponent<engine::SpriteRenderer>();
  skillWeapon_->EventHandler->AnimationOnSkillTwoStartTrigger();
  EXPECT_EQ(steal.CurrentValue(), 1.0f) << "set even above a maximum of 0";
  EXPECT_EQ(tint.color(), glm::vec4(1, 0, 0, 1));

  for (int i = 0; i < 90; ++i) eng().RunFrame();  // 1.5 s
  skillWeapon_->EventHandler->AnimationOnSkillTwoStartTrigger();
  for (int i = 0; i < 90; ++i) eng().RunFrame();  // 3 s after the first start, 1.5 s after the second
  EXPECT_EQ(steal.CurrentValue(), 1.0f) << "restarted by the second start";
  // 130 frames, about 2.17 s, after the second start: just past the 2 s. Without the restart the
  // effect would have ended 30 frames into the loop above.
  for (int i = 0; i < 40; ++i) eng().RunFrame();
  EXPECT_EQ(steal.CurrentValue(), 0.0f);
  EXPECT_EQ(tint.color(), glm::vec4(1, 1, 1, 1));
}

// Level 1 has speed 6, so an aim of (-0.6, 0.8) gives (-3.6, 4.8). One event opens the dash window
// and sets the sprite's offset angle to 90; the other launches the dash and resets both.
TEST_F(SkillTest, TheSkillDashRunsAlongTheInputAtTheChargeLevelsSpeed) {
  skillWeapon_->EventHandler->SkillNum = 1;
  skillWeapon_->EventHandler->AbleChangeWeaponSrTrigger();
  EXPECT_TRUE(skill_->dashInputStop);
  EXPECT_EQ(skill_->WeaponAngle, 90.0f);
  Aim({-0.6f, 0.8f});
  skillWeapon_->EventHandler->Animation_OffSkillDash();
  EXPECT_EQ(Move().FaceingDirection, -1) << "|x| above a half turns the wielder";
  EXPECT_NEAR(BodyVelocity().x, -3.6f, 1e-4f);
  EXPECT_NEAR(BodyVelocity().y, 4.8f, 1e-4f);
  EXPECT_FALSE(skill_->dashInputStop);
  EXPECT_EQ(skill_->WeaponAngle, 0.0f);

  // The x part points right while the wielder faces left, but 0.4 is not above a half, so no turn
  // follows.
  Aim({0.4f, -0.9165f});
  skillWeapon_->EventHandler->Animation_OffSkillDash();
  EXPECT_EQ(Move().FaceingDirection, -1) << "a mostly vertical dash keeps the facing";
}

TEST_F(SkillTest, InvincibilityHidesTheWielderFromHitQueries) {
  const glm::vec2 at(player_->damageReceiver->transform().position());
  auto hurtFound = [&] {
    // Layer 10 is where the player's damage receiver is found; the loop looks for that very
    // object, so other colliders on the layer do not count.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at, 0.2f, 1 << 10))
      if (&c->gameObject() == &player_->damageReceiver->gameObject()) return true;
    return false;
  };
  // Shows first that the query can find the receiver at all; otherwise the miss below would mean
  // nothing.
  ASSERT_TRUE(hurtFound());
  skillWeapon_->EventHandler->OnInvincibleTrigger();
  EXPECT_FALSE(hurtFound());
  skillWeapon_->EventHandler->OffInvincibleTrigger();
  EXPECT_TRUE(hurtFound());
}

// Kept in a list of its own because the recorded text leaves this angle out.
TEST_F(SkillTest, TheShotCarriesTheAttacksKnockbackAngle) {
  skillWeapon_->EventHandler->AnimatinOnSkillStartTrigger();
  ASSERT_EQ(ShotRecorder::knockbackAngles.size(), 1u);
  EXPECT_EQ(ShotRecorder::knockbackAngles[0], glm::vec2(0.25f, 0.75f));
}

// isWeaknessMinDis says a dash is under way, isWeaknessMaxDis that its target has been reached.
// Within 0.1 of the stop point the second goes up, and more than one unit away from it the dash
// ends and both drop. The rows sit on either side of the two limits: 0.1 and 0.12, 1.0 and 1.02.
TEST_F(SkillTest, TheWeakPointDashStopsOneUnitPastItsTarget) {
  // The wielder stands still; only where the stop point lies and which flags are up decide.
  struct Case {
    const char* what;
    bool minDis, maxDis;
    float distance;
    bool maxAfter, stopped;
  };
  const Case cases[] = {
      {"reaching the target, exactly 0.1 away", true, false, 0.1f, true, false},
      {"not yet at the target", true, false, 0.12f, false, false},
      {"at the target without a dash under way", false, false, 0.05f, false, false},
      {"past the target, but not a unit yet", true, true, 1.0f, true, false},
      {"a unit past the target", true, true, 1.02f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec2 me(skill_->transform().position());
    skill_->StopWeaknessPos = me - glm::vec2(c.distance, 0.0f);
    skill_->isWeaknessMinDis = c.minDis;
    skill_->isWeaknessMaxDis = c.maxDis;
    // Rows that end the dash start with a tiny speed, so that the stop to exactly 0 can be seen.
    // It is too small to shift the distance noticeably within the frame.
    Move().SetVelocity(glm::vec2(0.0f, c.stopped ? 0.001f : 0.0f));
    eng().RunFrame();
    EXPECT_EQ(skill_->isWeaknessMaxDis, c.maxAfter);
    EXPECT_EQ(skill_->isWeaknessMinDis, c.stopped ? false : c.minDis);
    if (c.stopped) {
      EXPECT_EQ(BodyVelocity(), glm::vec2(0.0f));
    }
  }
}

TEST_F(SkillTest, TheWeakPointDashHeadsForTargetsBelowAndBehindAFacingLeft) {
  struct Case {
    int facing;
    glm::vec2 target;  // from the wielder
    glm::vec2 velocity;
  };
  // Each velocity is the offset divided by 0.1 s, signs included: (-2, -0.5) gives (-20, -5).
  const Case cases[] = {
      {1, {1.5f, -0.5f}, {15.0f, -5.0f}},
      {-1, {-1.5f, 0.5f}, {-15.0f, 5.0f}},
      {-1, {-2.0f, -0.5f}, {-20.0f, -5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.facing << " " << c.target.x << "," << c.target.y);
    // The wielder has to face the target, since the skill's box lies on the side it faces.
    if (Move().FaceingDirection != c.facing) Move().Filp();
    wielder_->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    const glm::vec2 me(skill_->transform().position());
    core_test::TestEntity e = Enemy(me + c.target, 0, true);
    skillWeapon_->EventHandler->Animtion_WeakenessDetected();
    EXPECT_NEAR(BodyVelocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(BodyVelocity().y, c.velocity.y, 1e-3f);
    engine::Destroy(e.root);
    eng().RunFrame();
  }
}

// The flag is lowered by the start of the effect itself, without any release of the button.
TEST_F(SkillTest, LifeStealLetsGoOfTheSkillInput) {
  input_->AttackInputs[skill] = true;
  skillWeapon_->EventHandler->AnimationOnSkillTwoStartTrigger();
  EXPECT_FALSE(input_->AttackInputs[skill]);
}

// The sprite follows the aim while isShowReadyShoot is up or between the two dash events, and
// keeps its last pose otherwise. In the dash window the offset of 90 degrees is taken off: 45 - 90
// = -45.
TEST_F(SkillTest, TheWeaponSpriteFollowsTheAimOnlyInItsWindowsTurnedBackForTheDash) {
  ASSERT_NE(skillWeapon_->WeaponSpriteObject.get(), nullptr);
  const float d = 0.70710678f;
  Aim({d, d});  // 45 degrees
  skillWeapon_->isShowReadyShoot = false;
  skill_->WeaponRationChange();
  EXPECT_TRUE(SpriteTurnedBy(0.0f)) << "outside both windows the sprite keeps its pose";

  skillWeapon_->isShowReadyShoot = true;  // the charge shows the aim
  skill_->WeaponRationChange();
  EXPECT_TRUE(SpriteTurnedBy(45.0f));

  skillWeapon_->isShowReadyShoot = false;
  skillWeapon_->EventHandler->AbleChangeWeaponSrTrigger();  // the dash: the sprite lies along the aim
  skill_->WeaponRationChange();
  EXPECT_TRUE(SpriteTurnedBy(-45.0f));

  // Closes the window while the old aim still holds. The new aim straight up would turn the sprite
  // if it were still followed.
  skillWeapon_->EventHandler->Animation_OffSkillDash();
  Aim({0.0f, 1.0f});
  skill_->WeaponRationChange();
  EXPECT_TRUE(SpriteTurnedBy(-45.0f)) << "the window has closed: the last pose stays";
}

}  // namespace
