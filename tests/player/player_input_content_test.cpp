// The input handler: on-screen buttons charge mana and keep cooldowns, the action map only sets flags.
#include "player/player_input_handler.h"

#include "engine/input/action_map.h"
#include "player_fixture.h"

namespace {

using player_testing::PlayerTest;

// Leaves every other field of the context at its default. The value (1, 0) is only a filler for
// the button actions; the dash direction test passes its own vectors.
engine::ActionContext Phase(engine::ActionPhase phase, glm::vec2 value = {1.0f, 0.0f}) {
  engine::ActionContext c;
  c.phase = phase;
  c.value = value;
  return c;
}
const engine::ActionContext kStarted = Phase(engine::ActionPhase::Started);
const engine::ActionContext kCancelled = Phase(engine::ActionPhase::Cancelled);

// Calls the handler's methods directly, since the base fixture turns its action listening off. The
// three attributes are round numbers to reckon with: one charge takes 5 of 20 mana, and a cooldown
// lasts 2 s.
class PlayerInputTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Base(attr::kMP).ChangeCurrentAndMax(20.0f);       // mana
    Base(attr::kManaCost).ChangeCurrentAndMax(5.0f);  // mana cost
    Base(attr::kSkillCD).ChangeCurrentAndMax(2.0f);   // cooldown
    eng().RunFrame();
  }
  float Mana() const { return Base(attr::kMP).CurrentValue(); }
};

// SkillCD holds the time at which the cooldown ends, not its length. The first press leaves 20 - 5
// = 15 mana.
TEST_F(PlayerInputTest, TheSkillButtonChargesManaStartsItsCooldownAndHoldsTheSkill) {
  input->OnprimarySkillInputDown();
  EXPECT_TRUE(input->AttackInputs[skill]);
  EXPECT_FLOAT_EQ(Mana(), 15.0f);
  EXPECT_FLOAT_EQ(input->SkillCD, engine::Time::time() + 2.0f);
  input->OnprimarySkillInputUp();
  EXPECT_FALSE(input->AttackInputs[skill]);

  // During the cooldown a press does nothing and does not extend it.
  const float cooldownEnd = input->SkillCD;
  // Half a second at 60 frames per second, well inside the 2 s.
  eng().RunFrames(30);
  input->OnprimarySkillInputDown();
  EXPECT_FALSE(input->AttackInputs[skill]);
  EXPECT_FLOAT_EQ(Mana(), 15.0f);
  EXPECT_FLOAT_EQ(input->SkillCD, cooldownEnd);

  while (engine::Time::time() <= cooldownEnd) eng().RunFrame();
  // The loop stops once the clock is past the end; one more frame makes sure the handler has
  // updated with such a time before the press.
  eng().RunFrame();
  input->OnprimarySkillInputDown();
  EXPECT_TRUE(input->AttackInputs[skill]);
}

// Only a mana of exactly 0 blocks the buttons. The cost itself is not compared with what is left,
// so 0.5 mana still pays for a jump that costs 5.
TEST_F(PlayerInputTest, WithNoManaAtAllTheButtonsDoNothingWithALittleTheySucceed) {
  Base(attr::kMP).ChangeCurrent(0.0f);
  input->OnprimarySkillInputDown();
  input->OnBackJumpDown();
  EXPECT_FALSE(input->AttackInputs[skill]);
  EXPECT_FALSE(input->backJumpInput);

  Base(attr::kMP).ChangeCurrent(0.5f);  // below the cost of 5
  input->OnBackJumpDown();
  EXPECT_TRUE(input->backJumpInput);
  EXPECT_FLOAT_EQ(Mana(), 0.0f) << "the charge clamps at 0";
}

TEST_F(PlayerInputTest, TheBackJumpWaitsForTheCooldownsMaximumTheSkillForItsCurrentValue) {
  // Lowers the current value only; the maximum stays at 2, which lets the two end times below
  // differ.
  Base(attr::kSkillCD).ChangeCurrent(0.5f);  // a lowered cooldown
  const float now = engine::Time::time();
  input->OnBackJumpDown();
  input->OnprimarySkillInputDown();
  EXPECT_FLOAT_EQ(input->JumpCD, now + 2.0f);
  EXPECT_FLOAT_EQ(input->SkillCD, now + 0.5f);
  // Both presses are charged: 20 - 5 - 5.
  EXPECT_FLOAT_EQ(Mana(), 10.0f);
}

TEST_F(PlayerInputTest, TheCooldownFlagsTurnTrueOnlyAfterTheEndTime) {
  input->OnBackJumpDown();
  eng().RunFrame();
  EXPECT_FALSE(input->isJumpOver);
  // Replaces the end time set by the press. A frame that starts exactly at that time still counts
  // as cooldown, so the flag needs a second frame.
  input->JumpCD = engine::Time::time() + 1.0f / 60.0f;  // the next frame starts exactly at the end time
  eng().RunFrame();
  EXPECT_FALSE(input->isJumpOver);
  eng().RunFrame();
  EXPECT_TRUE(input->isJumpOver);
}

// Press and release fall between two frames, so the state machine never sees the flag, yet the 5
// mana stay spent.
TEST_F(PlayerInputTest, ASkillReleasedBeforeItsStateStartsIsNotStartedNorRefunded) {
  input->OnprimarySkillInputDown();
  input->OnprimarySkillInputUp();
  eng().RunFrame();
  EXPECT_EQ(Current(), player->idleState.get());
  EXPECT_FLOAT_EQ(Mana(), 15.0f);
}

TEST_F(PlayerInputTest, TheActionMapSetsTheFlagsWithoutManaOrCooldowns) {
  Base(attr::kMP).ChangeCurrent(0.0f);
  // Far ahead of the clock: a check of either cooldown would block the actions below.
  input->SkillCD = input->JumpCD = 100.0f;
  input->OnprimarySkillInput(kStarted);
  EXPECT_TRUE(input->AttackInputs[skill]);
  input->OnprimarySkillInput(kCancelled);
  EXPECT_FALSE(input->AttackInputs[skill]);
  input->OnprimaryAttackInput(kStarted);
  input->OnSecondaryAttackInput(kStarted);
  EXPECT_TRUE(input->AttackInputs[primary]);
  EXPECT_TRUE(input->AttackInputs[secondary]);
  input->OnBackJump(kStarted);
  EXPECT_TRUE(input->backJumpInput);
  EXPECT_FLOAT_EQ(Mana(), 0.0f);
}

TEST_F(PlayerInputTest, TheBackJumpActionJumpsOnlyWhenTheStickDoesNotPointTheWayThePlayerFaces) {
  struct Case {
    int facing;
    float stickX;
    bool jumps;
  };
  for (const Case c : {Case{1, 1.0f, false}, Case{1, 0.0f, true}, Case{1, -0.5f, true}, Case{-1, -1.0f, false},
                       Case{-1, 0.0f, true}, Case{-1, 0.7f, true}}) {
    // Both requests stay up until something uses them, so each row clears what the last one left.
    input->backJumpInput = input->dashInput = false;
    if (Move().FaceingDirection != c.facing) Move().Filp();
    // Written straight to the handler with no frame in between, because a frame would replace it
    // with the joystick's vector.
    input->RawmovementInput = {c.stickX, 0.0f};
    input->OnBackJump(kStarted);
    EXPECT_EQ(input->backJumpInput, c.jumps) << c.facing << " " << c.stickX;
    EXPECT_EQ(input->dashInput, !c.jumps) << "otherwise it is a dash request";
  }
  input->OnBackJump(kCancelled);
  EXPECT_TRUE(input->dashInputStop);
}

TEST_F(PlayerInputTest, DashRequestsLastTheirHoldTimeAndDirectionsRoundHalvesToEven) {
  input->inputHoldTime = 0.1f;
  input->OnDashInputDown();
  EXPECT_TRUE(input->dashInput);
  EXPECT_FALSE(input->dashInputStop);
  // Three frames are 0.05 s of the 0.1 s hold time; four more make about 0.117 s, and the request
  // has lapsed.
  eng().RunFrames(3);
  EXPECT_TRUE(input->dashInput);
  eng().RunFrames(4);
  EXPECT_FALSE(input->dashInput);

  struct Case {
    glm::vec2 value;
    glm::ivec2 rounded;
  };
  // The vector is scaled to length 1 before rounding: (2, 0.9) becomes about (0.91, 0.41) and so
  // (1, 0), where rounding alone would give y = 1. An exact half goes to the even 0, and a vector
  // as short as 1e-6 counts as no direction.
  for (const Case c : {Case{{3.0f, 3.0f}, {1, 1}}, Case{{2.0f, 0.9f}, {1, 0}}, Case{{0.8660254f, 0.5f}, {1, 0}},
                       Case{{-0.5f, -0.8660254f}, {0, -1}}, Case{{1e-6f, 0.0f}, {0, 0}}}) {
    input->OnDashDirectionInput(Phase(engine::ActionPhase::Performed, c.value));
    EXPECT_EQ(input->DashDirectionInput, c.rounded) << c.value.x << "," << c.value.y;
    EXPECT_EQ(input->RawDashDirectionInput, c.value);
  }
}

TEST_F(PlayerInputTest, TheMovementVectorIsTheJoysticksEveryFrame) {
  Stick({0.3f, -0.4f});
  eng().RunFrame();
  EXPECT_FLOAT_EQ(input->RawmovementInput.x, 0.3f);
  EXPECT_FLOAT_EQ(input->RawmovementInput.y, -0.4f);
}

}  // namespace
