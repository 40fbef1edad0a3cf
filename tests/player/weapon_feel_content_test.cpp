// The feel of an attack: the lunge between its movement events, the weapon sprite that follows the sprite
// changes of "Base" within a phase, and the hold parameter of charged attacks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/object/transform.h"
#include "weapons/input_hold.h"
#include "weapons/weapon_movement.h"
#include "weapons/weapon_sprite.h"
#include "player/wielder_fixture.h"

namespace {

// Checks how the movement, sprite and hold parts of a weapon react to attack events, which the
// tests fire by hand on the weapon's EventHandler. The fixtures put one kind of data into an asset
// and arm the primary weapon with it; a test then enters an attack, fires events and reads the
// outcome from the body, the weapon sprite or the animator. Arming comes before Enter, and a phase
// event before the sprite changes it governs. Exit closes an attack where the next one must start
// afresh.
class FeelTest : public weapons_test::WielderTest {
 protected:
  void ArmLunge() {
    auto data = Asset(2);
    auto lunge = std::make_unique<MovementData>();
    lunge->InitializeAttackData(2);
    // The length is 5, so direction times velocity gives (0.6, 0.8) * 5 = (3, 4). Without
    // normalising, the lunge would be (15, 20), which the tests would notice.
    lunge->AttackData()[0].Direction = {3, 4};  // normalised to (0.6, 0.8)
    lunge->AttackData()[0].Velocity = 5;
    data->ComponentData.push_back(std::move(lunge));
    Arm(weapon_, data);
  }

  // Three sprites in the Action phase, each with its own angle and place; nothing for Idle.
  void ArmSprites() {
    auto data = Asset(1);
    auto sprites = std::make_unique<WeaponSpriteData>();
    sprites->InitializeAttackData(1);
    PhaseSprites action;
    action.Phases = AttackPhases::Action;
    action.Sprites = {"sword_slash_0_0", "sword_slash_0_1", "sword_slash_0_2"};
    // Rotations and positions run parallel to the sprite list, one entry for each sprite, while
    // the scale is shared by the phase. The y angles of 45 match neither facing, so a stored y
    // that got through would show.
    action.WeaponRotation = {{10, 45, 0}, {0, 45, 20}, {0, 0, 30}};
    action.WeaponlocalPosition = {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}};
    action.WeaponlocalScale = {2, 2, 1};
    sprites->AttackData()[0].PhaseSprites = {action};
    data->ComponentData.push_back(std::move(sprites));
    Arm(weapon_, data);
  }

  engine::SpriteRenderer& Base() const { return *weapon_->BaseObject->GetComponent<engine::SpriteRenderer>(); }
  engine::SpriteRenderer& Shown() const { return *weapon_->WeaponSpriteObject->GetComponent<engine::SpriteRenderer>(); }
  std::string ShownName() const { return Shown().sprite() ? Shown().sprite()->name : ""; }
  // A sprite change on "Base", as the attack animation makes one.
  void ChangeBase() {
    // Alternates between two sprites so that consecutive calls never set the same one. Both names
    // differ from those in the Action phase, so the base sprite cannot be mistaken for the
    // weapon's.
    Base().SetSprite(std::string_view(flip_ ? "sword_slash_1_0" : "sword_slash_1_1"));
    flip_ = !flip_;
  }
  bool flip_ = false;
};

TEST_F(FeelTest, TheLungeFollowsTheFacingAndStops) {
  ArmLunge();
  weapon_->Enter();
  weapon_->EventHandler->StartMovementTrigger();
  EXPECT_NEAR(Move().workspace.x, 3.0f, 1e-5f);
  EXPECT_NEAR(Move().workspace.y, 4.0f, 1e-5f);
  EXPECT_NEAR(BodyVelocity().x, 3.0f, 1e-5f);
  weapon_->EventHandler->StopMovementTrigger();
  EXPECT_EQ(BodyVelocity(), glm::vec2(0.0f));

  // Only x changes sign with the facing: (3, 4) becomes (-3, 4).
  Move().Filp();
  weapon_->EventHandler->StartMovementTrigger();
  EXPECT_NEAR(BodyVelocity().x, -3.0f, 1e-5f) << "mirrored by the facing";
  EXPECT_NEAR(BodyVelocity().y, 4.0f, 1e-5f);
}

TEST_F(FeelTest, AKnockbackHoldsTheLungeBackAndAStopWithoutStartStillStops) {
  ArmLunge();
  weapon_->Enter();
  // A velocity unlike the lunge's, so the check after the start event can tell an untouched body
  // from one that was set or stopped.
  wielder_->GetComponent<engine::Rigidbody2D>()->SetVelocity({-7.0f, 1.0f});
  Move().CanSetVelocity = false;  // a knockback is running
  weapon_->EventHandler->StartMovementTrigger();
  EXPECT_EQ(BodyVelocity(), glm::vec2(-7.0f, 1.0f));

  Move().CanSetVelocity = true;
  // The earlier start was refused, yet this stop must still bring the body from (-7, 1) to zero.
  weapon_->EventHandler->StopMovementTrigger();
  EXPECT_EQ(BodyVelocity(), glm::vec2(0.0f));
}

TEST_F(FeelTest, APhaseShowsItsSpritesOnTheFirstChangesAndKeepsTheLast) {
  ArmSprites();
  weapon_->Enter();
  weapon_->EventHandler->EnterAttackPhse(static_cast<int>(AttackPhases::Action));
  std::vector<std::string> shown;
  // Five changes against three sprites: the last two go past the end of the list and must keep the
  // third.
  for (int i = 0; i < 5; ++i) {
    ChangeBase();
    shown.push_back(ShownName());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"sword_slash_0_0", "sword_slash_0_1", "sword_slash_0_2", "sword_slash_0_2",
                                             "sword_slash_0_2"}));
  engine::Transform& t = weapon_->WeaponSpriteObject->transform();
  // The x of the third entry, so the position stays with the sprite that was kept.
  EXPECT_NEAR(t.localPosition().x, 0.3f, 1e-5f);
  EXPECT_EQ(t.localScale(), glm::vec3(2, 2, 1));

  // A new phase event starts over; a phase without an entry shows nothing new.
  weapon_->EventHandler->EnterAttackPhse(static_cast<int>(AttackPhases::Action));
  ChangeBase();
  EXPECT_EQ(ShownName(), "sword_slash_0_0");
  weapon_->EventHandler->EnterAttackPhse(static_cast<int>(AttackPhases::Idle));
  // Idle has no entry, so the first Action sprite from the check above stays visible.
  ChangeBase();
  EXPECT_EQ(ShownName(), "sword_slash_0_0");

  // Outside an attack the weapon is hidden at the next change.
  weapon_->Exit();
  ChangeBase();
  EXPECT_EQ(Shown().sprite(), nullptr);
}

TEST_F(FeelTest, TheFacingReplacesEveryStoredYAngle) {
  ArmSprites();
  for (int facing : {1, -1}) {
    if (facing == -1) Move().Filp();
    weapon_->Enter();
    weapon_->EventHandler->EnterAttackPhse(static_cast<int>(AttackPhases::Action));
    // Repeats the angles set in ArmSprites, in the same order; the two lists must be changed
    // together.
    const glm::vec3 stored[] = {{10, 45, 0}, {0, 45, 20}, {0, 0, 30}};
    for (const glm::vec3& s : stored) {
      ChangeBase();
      // The stored x and z are kept and y comes from the facing: (0, 45, 20) becomes (0, 0, 20)
      // facing right and (0, 180, 20) facing left.
      const glm::quat expected = engine::Transform::EulerToQuat({s.x, facing == 1 ? 0.0f : 180.0f, s.z});
      const glm::quat got = weapon_->WeaponSpriteObject->transform().rotation();
      // A quaternion and its negative describe the same rotation, so the absolute dot product is
      // compared with 1.
      EXPECT_NEAR(std::abs(glm::dot(expected, got)), 1.0f, 1e-4f) << "facing " << facing << " z " << s.z;
    }
    weapon_->Exit();
  }
}

class HoldTest : public weapons_test::WielderTest {
 protected:
  void SetUp() override {
    // Has to run first, because Asset and Arm use the weapon that the base set-up finds.
    WielderTest::SetUp();
    auto data = Asset(1);
    data->ComponentData.push_back(std::make_unique<InputHoldData>());
    Arm(weapon_, data);
  }
  bool Hold() const { return weapon_->anim->GetBool("hold"); }
};

// Each step is "press", "release" or "min" (the animation's minimum-hold event); after it "hold" reads as given.
struct HoldCase {
  const char* name;
  std::vector<std::pair<std::string, bool>> steps;
};

TEST_F(HoldTest, PressMinimumAndReleaseDriveTheHoldParameter) {
  const HoldCase cases[] = {
      {"tap shorter than the minimum", {{"press", true}, {"release", true}, {"min", false}}},
      {"held past the minimum", {{"press", true}, {"min", true}, {"release", false}}},
      {"pressed again after the minimum", {{"press", true}, {"min", true}, {"release", false}, {"press", true}}},
  };
  for (const HoldCase& c : cases) {
    // The cases share one weapon, and one of them ends with the input still pressed, so input and
    // parameter are cleared before each attack.
    weapon_->SetCurrentInput(false);
    weapon_->anim->SetBool("hold", false);
    weapon_->Enter();  // every attack starts before its minimum
    // In the first case the release comes before the minimum, so "hold" stays true and only the
    // minimum event clears it. In the second the minimum has passed, so the release clears it at
    // once.
    for (const auto& [step, hold] : c.steps) {
      if (step == "press") weapon_->SetCurrentInput(true);
      if (step == "release") weapon_->SetCurrentInput(false);
      if (step == "min") weapon_->EventHandler->MinHoldPassedTrigger();
      EXPECT_EQ(Hold(), hold) << c.name << ", after " << step;
    }
    weapon_->Exit();
  }
}

TEST_F(HoldTest, TheMinimumHoldIsResetAtEachAttackStart) {
  weapon_->Enter();
  weapon_->SetCurrentInput(true);
  weapon_->EventHandler->MinHoldPassedTrigger();
  weapon_->Exit();
  weapon_->Enter();  // still held into the next attack
  // Had the first attack's passed minimum carried over, this release would clear "hold"
  // immediately.
  weapon_->SetCurrentInput(false);
  EXPECT_TRUE(Hold()) << "released before this attack's minimum";
  weapon_->EventHandler->MinHoldPassedTrigger();
  EXPECT_FALSE(Hold());
}

}  // namespace
