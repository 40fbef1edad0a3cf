// Animator state machine: parameter conditions, triggers, exit times, any-state transitions, restarts.
#include "anim/anim_fixture.h"

namespace anim_test {
namespace {

// Transitions are tried in the order listed, so their order here is part of what the tests check.
// "level" defaults to 2 because a 0 would satisfy "level < 1" and send idle straight to dead. An
// "exitTime" of 1.0 means one full play of the clip; hurt has no "when", so the end of its clip
// alone sends it back to idle.
constexpr const char* kKnight = R"({
  "clips": {
    "idle": {"loop": true, "frames": ["f0", "f1"], "frameTime": 0.1},
    "run": {"loop": true, "frames": ["f2", "f3"], "frameTime": 0.1},
    "attack": {"loop": false, "frames": ["f4", "f5", "f6"], "frameTime": 0.1},
    "hurt": {"loop": false, "frames": ["f7"], "frameTime": 0.2},
    "dead": {"loop": false, "frames": ["f8"]}
  },
  "controllers": {
    "knight": {
      "parameters": {"move": "bool", "active": "bool", "counter": "int", "hit": "trigger", "dead": "bool",
                     "level": {"type": "int", "default": 2}},
      "entry": "idle",
      "states": [
        {"name": "idle", "clip": "idle", "transitions": [
          {"to": "run", "when": ["move"]},
          {"to": "attack", "when": ["active", "counter == 1"]},
          {"to": "hurt", "when": ["hit"]},
          {"to": "dead", "when": ["level < 1"]},
          {"to": "dead", "when": ["counter > 5"]},
          {"to": "dead", "when": ["counter != 0", "level == 7"]}]},
        {"name": "run", "clip": "run", "speed": 2.0, "transitions": [{"to": "idle", "when": ["!move"]}]},
        {"name": "attack", "clip": "attack", "transitions": [{"to": "idle", "when": ["!active"], "exitTime": 1.0}]},
        {"name": "hurt", "clip": "hurt", "transitions": [{"to": "idle", "exitTime": 1.0}]},
        {"name": "dead", "clip": "dead"}
      ],
      "anyState": [{"to": "dead", "when": ["dead"]}]
    }
  }
})";

// One row of the condition table: the parameter values to set and the state expected after a
// single step from idle.
struct Case {
  const char* label;
  bool move, active, dead;
  int counter, level;
  const char* expected;
};

// Rows sit on both sides of each comparison: counter 6 passes "counter > 5" and 5 does not. Where
// several transitions hold, the row fixes which wins: with move, active and counter 1 both run and
// attack are open, and run is listed first.
TEST_F(AnimTest, ConditionsPickTheStateTable) {
  const Case cases[] = {
      {"nothing set stays", false, false, false, 0, 2, "idle"},
      {"bool true", true, false, false, 0, 2, "run"},
      {"two conditions both hold", false, true, false, 1, 2, "attack"},
      {"only one of two holds", false, true, false, 2, 2, "idle"},
      {"int equals misses", false, false, false, 1, 2, "idle"},
      {"int less", false, false, false, 0, 0, "dead"},
      {"int greater", false, false, false, 6, 2, "dead"},
      {"int greater at the edge", false, false, false, 5, 2, "idle"},
      {"not equals and equals", false, false, false, 3, 7, "dead"},
      {"not equals fails", false, false, false, 0, 7, "idle"},
      {"first listed wins", true, true, false, 1, 2, "run"},
      {"any state before the state's own", true, false, true, 0, 2, "dead"},
  };
  Load(kKnight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Use("knight");  // a fresh entry each time; parameters keep their values, so set all of them
    anim->SetBool("move", c.move);
    anim->SetBool("active", c.active);
    anim->SetBool("dead", c.dead);
    anim->SetInteger("counter", c.counter);
    anim->SetInteger("level", c.level);
    // One step is enough, as none of idle's transitions has an exit time. The state reached is
    // also kept: the values that lead into run or attack do not satisfy their way back.
    anim->Advance(1.0f / 60.0f);
    EXPECT_EQ(anim->currentStateName(), c.expected);
  }
}

TEST_F(AnimTest, StartsInTheEntryStateWithDeclaredDefaults) {
  Load(kKnight);
  Use("knight");
  // The entry state is current as soon as the controller is set, before any Advance; the sprite is
  // checked after the first step.
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_EQ(anim->GetInteger("level"), 2);
  EXPECT_FALSE(anim->GetBool("move"));
  anim->Advance(0.01f);
  ASSERT_NE(renderer->sprite(), nullptr);
  EXPECT_EQ(renderer->sprite()->name, "f0");
}

TEST_F(AnimTest, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
  Load(kKnight);
  Use("knight");
  anim->SetTrigger("hit");
  anim->Advance(0.01f);
  EXPECT_EQ(anim->currentStateName(), "hurt");
  EXPECT_FALSE(anim->GetTrigger("hit"));
  // Hurt lasts 0.2 s and is now at 0.26, but transitions are looked at before a step moves time
  // on, so leaving takes the next Advance.
  anim->Advance(0.25f);  // past the end of hurt
  anim->Advance(0.01f);  // exit time reached: back to idle, and the spent trigger does not send it back
  EXPECT_EQ(anim->currentStateName(), "idle");
  anim->Advance(0.01f);
  EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimTest, AResetTriggerNeverFires) {
  Load(kKnight);
  Use("knight");
  anim->SetTrigger("hit");
  // Cleared before any Advance has looked at it, so idle's "hit" transition finds nothing to take.
  anim->ResetTrigger("hit");
  anim->Advance(0.01f);
  EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimTest, ExitTimeWaitsForTheClipToEnd) {
  Load(kKnight);
  Use("knight");
  anim->SetBool("active", true);
  anim->SetInteger("counter", 1);
  anim->Advance(0.01f);
  ASSERT_EQ(anim->currentStateName(), "attack");
  anim->SetBool("active", false);  // the condition holds at once, but the attack plays out first
  // Attack is 3 * 0.1 = 0.3 s long and already 0.01 s in. These two steps reach 0.21, about 0.7 of
  // the clip, and the third passes the end at 0.31.
  anim->Advance(0.1f);
  anim->Advance(0.1f);
  EXPECT_EQ(anim->currentStateName(), "attack");
  EXPECT_FALSE(anim->currentClipFinished());
  EXPECT_LT(anim->normalizedTime(), 1.0f);
  anim->Advance(0.1f);
  EXPECT_TRUE(anim->currentClipFinished());
  EXPECT_EQ(renderer->sprite()->name, "f6");
  // The step that finished the clip still showed f6; the exit is taken at the start of this one.
  anim->Advance(0.01f);
  EXPECT_EQ(anim->currentStateName(), "idle");
}

TEST_F(AnimTest, StateSpeedAndAnimatorSpeedScaleTheClip) {
  Load(kKnight);
  Use("knight");
  anim->SetBool("move", true);
  // The transition and the time belong to the same step: run is entered and the whole 0.05 s,
  // doubled by its speed, is played in it.
  anim->Advance(0.05f);  // run at speed 2: 0.1 s into the clip, second frame
  EXPECT_EQ(anim->currentStateName(), "run");
  EXPECT_EQ(renderer->sprite()->name, "f3");
  // The animator's speed multiplies the state's, so 0 freezes the clip at 0.1 of its 0.2 s, the
  // normalized 0.5 checked below.
  anim->SetSpeed(0.0f);
  anim->Advance(1.0f);
  EXPECT_EQ(renderer->sprite()->name, "f3");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
}

TEST_F(AnimTest, AnyStateDoesNotRestartTheStateItLeadsTo) {
  Load(kKnight);
  Use("knight");
  anim->SetBool("dead", true);
  anim->Advance(0.01f);
  ASSERT_EQ(anim->currentStateName(), "dead");
  anim->Advance(0.5f);
  anim->Advance(0.5f);
  // "dead" stays true, so the any-state condition holds on every step. A restart would leave at
  // most the last step's 0.5 here, while 0.01 + 0.5 + 0.5 shows the state ran through.
  EXPECT_NEAR(anim->stateTime(), 1.01f, 1e-4f);  // entered with the first step, never restarted since
}

TEST_F(AnimTest, ReplacingTheControllerKeepsParametersAndStartsItsEntryState) {
  Load(kKnight);
  // A second Load adds to the first: perch plays the "idle" clip that came with kKnight, and the
  // knight controller is still there to be used.
  Load(R"({"clips": {"fly": {"frames": ["f9"]}},
           "controllers": {"bat": {"parameters": {"move": "bool"},
                                   "states": [{"name": "perch", "clip": "idle",
                                               "transitions": [{"to": "fly", "when": ["move"]}]},
                                              {"name": "fly", "clip": "fly"}]}}})");
  Use("knight");
  anim->SetBool("move", true);
  anim->Advance(0.01f);
  ASSERT_EQ(anim->currentStateName(), "run");
  // The bat names no "entry", so its first listed state is taken. `move` is not set again: its
  // value from the knight is what leads from perch to fly.
  Use("bat");
  EXPECT_EQ(anim->currentStateName(), "perch");
  anim->Advance(0.01f);
  EXPECT_EQ(anim->currentStateName(), "fly");
  EXPECT_EQ(renderer->sprite()->name, "f9");
}

TEST_F(AnimTest, ReenablingStartsOverUnlessToldToKeepItsState) {
  Load(kKnight);
  Use("knight");
  anim->SetBool("move", true);
  eng().RunFrame();
  ASSERT_EQ(anim->currentStateName(), "run");
  // Switching off and on resets parameters as well as the state, unlike a new Use, which keeps the
  // parameters. No frame has to run in between.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_FALSE(anim->GetBool("move"));

  // Set while the animator is active, ahead of the next switch-off; `move` has to be set again
  // because the restart cleared it.
  anim->SetKeepStateOnDisable(true);
  anim->SetBool("move", true);
  eng().RunFrame();
  go->SetActive(false);
  eng().RunFrames(3);  // an inactive animator does not advance
  go->SetActive(true);
  EXPECT_EQ(anim->currentStateName(), "run");
  EXPECT_TRUE(anim->GetBool("move"));
}

TEST_F(AnimTest, UnknownParametersAreKeptAndReportedOnce) {
  Load(kKnight);
  Use("knight");
  engine::LogCapture log;
  anim->SetBool("mvoe", true);
  anim->SetBool("mvoe", false);
  anim->SetBool("mvoe", true);
  // The last of the three writes is what is read back. The count below is taken after this read,
  // so reading must not add a second warning either.
  EXPECT_TRUE(anim->GetBool("mvoe"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Animator on 'hero': controller 'knight' has no parameter 'mvoe'"), 1);
}

TEST_F(AnimTest, PlayJumpsToAStateAndRejectsUnknownOnes) {
  Load(kKnight);
  Use("knight");
  // Play takes effect at once, without an Advance. Its second argument is a normalized start: 0.5
  // of attack's 0.3 s is 0.15 s in.
  EXPECT_TRUE(anim->Play("attack", 0.5f));
  EXPECT_EQ(anim->currentStateName(), "attack");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5f);
  engine::LogCapture log;
  // "fly" is no state of the knight: the call returns false with a warning, and attack stays
  // current.
  EXPECT_FALSE(anim->Play("fly"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Animator on 'hero' has no state 'fly' to play"));
  EXPECT_EQ(anim->currentStateName(), "attack");
}

}  // namespace
}  // namespace anim_test
