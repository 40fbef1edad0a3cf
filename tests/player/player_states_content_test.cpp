// The player's state machine: the transition table in its order of checking, and the states' own rules.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "player_fixture.h"

namespace {

using player_testing::PlayerTest;

// Translates between state objects and the short names used in the table and in failure messages.
class PlayerStatesTest : public PlayerTest {
 protected:
  PlayerState* StateNamed(const std::string& name) const {
    if (name == "idle") return player->idleState.get();
    if (name == "move") return player->moveState.get();
    if (name == "backjump") return player->jumpBackState.get();
    if (name == "attack") return player->primaryAttack.get();
    if (name == "skill") return player->skillState.get();
    if (name == "death") return player->deathState.get();
    return nullptr;
  }
  std::string NameOf(const PlayerState* s) const {
    for (const char* n : {"idle", "move", "backjump", "attack", "skill", "death"})
      if (StateNamed(n) == s) return n;
    // Reached when the pointer is none of the six states, so a failed comparison prints "?"
    // instead of crashing.
    return "?";
  }
};

// Each row builds a new player, forces it into the "from" state, arranges the inputs and runs one
// frame. The rows with several requests at once fix the priority: attack, skill, back jump, death,
// and only then the states' own changes between idle and move. Running attacks and skills hold off
// the jump and death, while a back jump gives way to death but not to an attack or skill.
TEST_F(PlayerStatesTest, TheTransitionTableInItsOrderOfChecking) {
  struct Row {
    const char* from;
    const char* what;
    std::function<void(PlayerStatesTest&)> arrange;
    const char* to;
  };
  auto attack = [](PlayerStatesTest& t) { t.input->OnprimaryAttackInputDown(); };
  // Sets the flag directly instead of pressing the button, so neither mana nor a cooldown can
  // decide the outcome. The jump below does the same.
  auto skillHeld = [](PlayerStatesTest& t) { t.input->AttackInputs[CombatInputs::skill] = true; };
  auto jump = [](PlayerStatesTest& t) { t.input->backJumpInput = true; };
  auto dead = [](PlayerStatesTest& t) { t.death->isAlive = false; };
  // Straight up: enough to move, with no sideways part that could turn the player.
  auto stick = [](PlayerStatesTest& t) { t.Stick({0.0f, 1.0f}); };
  // The comma operator runs the calls from left to right. The helpers are captured by reference,
  // which holds because the rows are used only inside this test body.
  auto all = [&](PlayerStatesTest& t) { attack(t), skillHeld(t), jump(t), dead(t), stick(t); };
  // Ends the weapon by hand instead of playing its animation; the attack state then finds its
  // ability done in the same frame.
  auto weaponDone = [](PlayerStatesTest& t) { t.player->primaryWeapon->Exit(); };
  auto skillDone = [](PlayerStatesTest& t) { t.player->skillWeapon->SkillExit(); };
  const std::vector<Row> rows = {
      {"idle", "attack held", attack, "attack"},
      {"move", "attack held", attack, "attack"},
      {"idle", "skill held", skillHeld, "skill"},
      {"move", "skill held", skillHeld, "skill"},
      {"idle", "everything at once: the attack is checked first", all, "attack"},
      {"idle", "skill, jump, death: the skill comes next", [&](auto& t) { skillHeld(t), jump(t), dead(t); }, "skill"},
      {"idle", "jump and death: the jump comes next", [&](auto& t) { jump(t), dead(t); }, "backjump"},
      {"idle", "back jump requested", jump, "backjump"},
      {"move", "back jump requested", jump, "backjump"},
      {"backjump", "back jump requested again", jump, "backjump"},
      {"backjump", "attack held: no attack during a jump", attack, "backjump"},
      {"backjump", "skill held", skillHeld, "backjump"},
      {"death", "attack, skill and jump are ignored while dead",
       [&](auto& t) { attack(t), skillHeld(t), jump(t), dead(t); }, "death"},
      {"idle", "dead", dead, "death"},
      {"move", "dead", dead, "death"},
      {"backjump", "dead", dead, "death"},
      {"death", "still dead", dead, "death"},
      {"idle", "stick pushed", stick, "move"},
      {"move", "stick let go", [](auto&) {}, "idle"},
      {"move", "stick pushed with move speed 0", [&](auto& t) { stick(t), t.Base(attr::kMoveSpeed).ChangeCurrent(0); },
       "idle"},
      {"death", "alive again", [](auto&) {}, "idle"},
      {"attack", "weapon finished, stick centred", weaponDone, "idle"},
      {"attack", "weapon finished, stick pushed", [&](auto& t) { weaponDone(t), stick(t); }, "move"},
      {"attack", "weapon running, death and jump wait", [&](auto& t) { jump(t), dead(t); }, "attack"},
      {"skill", "skill finished, stick centred", skillDone, "idle"},
      {"skill", "skill finished, stick pushed", [&](auto& t) { skillDone(t), stick(t); }, "move"},
  };
  for (const Row& row : rows) {
    // A new player for each row keeps flags and weapon progress from leaking into the next.
    // GoogleTest also calls SetUp before the body and TearDown after it, so both run twice in a
    // row at the ends of the loop and must tolerate that.
    SetUp();
    player->stateMachine->ChangeState(StateNamed(row.from));
    // The row "stick let go" arranges nothing and relies on this. It comes before the arranging,
    // so rows that push the stick still have their way.
    if (std::string(row.from) == "move") Stick({0.0f, 0.0f});
    row.arrange(*this);
    // Exactly one frame: a second could already leave the state the row expects, as a finished
    // back jump does when it passes through idle.
    eng().RunFrame();
    EXPECT_EQ(NameOf(Current()), row.to) << "from " << row.from << ": " << row.what;
    TearDown();
  }
}

// In one frame the common step may leave the state for an attack or a jump. The old state's own
// checks must then be skipped, or they would replace the new state at once.
TEST_F(PlayerStatesTest, AChangeByTheCommonStepIsNotUndoneByTheStatesOwnChecks) {
  // Idle with the stick pushed would go on to move; move with the stick centred would go on to idle.
  Stick({1.0f, 0.0f});
  input->OnprimaryAttackInputDown();
  eng().RunFrame();
  EXPECT_EQ(Current(), player->primaryAttack.get());
  // The flag reads the other way round from its name: it is false while an attack runs and true
  // once it has ended.
  EXPECT_FALSE(player->primaryWeapon->isAttack) << "the attack started and runs";

  // A second player for the other direction: move with a centred stick, whose own check would lead
  // to idle.
  SetUp();
  player->stateMachine->ChangeState(player->moveState.get());
  input->backJumpInput = true;
  eng().RunFrame();
  EXPECT_EQ(Current(), player->jumpBackState.get());
  EXPECT_FALSE(input->backJumpInput) << "the request is used up";
}

TEST_F(PlayerStatesTest, TheAnimatorBoolOfAStateIsSetExactlyWhileItIsCurrent) {
  engine::Animator& anim = *player->anim;
  EXPECT_TRUE(anim.GetBool("idle"));
  Stick({0.0f, 1.0f});
  eng().RunFrame();
  EXPECT_TRUE(anim.GetBool("move"));
  EXPECT_FALSE(anim.GetBool("idle"));
  player->stateMachine->ChangeState(player->primaryAttack.get());
  player->stateMachine->ChangeState(player->skillState.get());
  // Leaving the attack clears the bool and entering the skill sets it. The exit must therefore run
  // before the entry, or the bool would end up false during the skill.
  EXPECT_TRUE(anim.GetBool("attack")) << "attack and skill share the bool; the entry sets it again";
  EXPECT_FALSE(anim.GetBool("move"));
}

TEST_F(PlayerStatesTest, MovingScalesTheStickByTheMoveSpeedAndTurnsOnlyForAClearSidewaysPush) {
  Base(attr::kMoveSpeed).ChangeCurrent(4.0f);
  Stick({0.6f, 0.8f});
  // The first frame changes idle to move, the second runs the move state: 4 * (0.6, 0.8) = (2.4,
  // 3.2).
  eng().RunFrames(2);
  EXPECT_EQ(Current(), player->moveState.get());
  EXPECT_NEAR(Move().workspace.x, 2.4f, 1e-4f);
  EXPECT_NEAR(Move().workspace.y, 3.2f, 1e-4f);

  Stick({-0.4f, 0.9f});  // rounds to no direction: the facing stays, however long it is held
  for (int i = 0; i < 5; ++i) {
    eng().RunFrame();
    EXPECT_EQ(Move().FaceingDirection, 1);
  }
  // -0.8 rounds to -1, a clear push to the left, and one frame is enough to turn.
  Stick({-0.8f, 0.0f});
  eng().RunFrame();
  EXPECT_EQ(Move().FaceingDirection, -1);
}

// Relies on the template's move speed being above 0, since the first half pushes the stick without
// setting a speed.
TEST_F(PlayerStatesTest, FootstepsOnlyWhileMovingAtSomeSpeed) {
  auto* steps = playerObject->GetComponent<engine::AudioSource>();
  EXPECT_FALSE(steps->enabled());
  Stick({1.0f, 0.0f});
  eng().RunFrames(3);
  EXPECT_TRUE(steps->enabled());
  // Enters the move state afresh before the speed drops to 0, so the sound has to go off although
  // the stick is still pushed.
  player->stateMachine->ChangeState(player->moveState.get());
  Base(attr::kMoveSpeed).ChangeCurrent(0);
  eng().RunFrame();
  EXPECT_FALSE(steps->enabled());
}

// The receiver goes off in the frame that enters the jump, the collider is checked one frame
// later, and both must be back on when the jump ends.
TEST_F(PlayerStatesTest, TheBackJumpHopsAwayUntouchableForItsTime) {
  Base(attr::kMoveSpeed).ChangeCurrent(3.0f);
  auto* hurt = player->damageReceiver->GetComponent<engine::Collider2D>();
  input->backJumpInput = true;
  eng().RunFrame();
  ASSERT_EQ(Current(), player->jumpBackState.get());
  EXPECT_FLOAT_EQ(Move().workspace.x, -3.0f) << "facing right, the hop goes left";
  EXPECT_FALSE(player->damageReceiver->enabled());
  eng().RunFrame();
  EXPECT_FALSE(hurt->enabled());

  // Held through the whole jump, to show that the request is kept but not acted on until the
  // player is back on the ground.
  input->OnprimaryAttackInputDown();
  // The loop below also stops at 5 s on the clock, so a jump that never ended would fail the next
  // check instead of hanging the test.
  const float jumpTime = player->playerData->backJumpTime;
  while (Current() == player->jumpBackState.get() && engine::Time::time() < 5.0f) eng().RunFrame();
  EXPECT_EQ(Current(), player->idleState.get()) << "the held attack waits for the jump to end";
  EXPECT_GE(engine::Time::time(), jumpTime);
  EXPECT_TRUE(hurt->enabled());
  EXPECT_TRUE(player->damageReceiver->enabled());
  eng().RunFrame();
  EXPECT_EQ(Current(), player->primaryAttack.get()) << "then starts on the next ground frame";
}

// Death cuts the jump short, so the normal end of the jump never comes. Collider and receiver must
// be switched on again on this way out too, or the revived player could not be hit.
TEST_F(PlayerStatesTest, DyingDuringABackJumpLeavesThePlayerHittableAfterwards) {
  auto* hurt = player->damageReceiver->GetComponent<engine::Collider2D>();
  input->backJumpInput = true;
  // Two frames, because the first only enters the jump.
  eng().RunFrames(2);
  ASSERT_FALSE(hurt->enabled());
  death->isAlive = false;
  eng().RunFrame();
  EXPECT_EQ(Current(), player->deathState.get());
  death->isAlive = true;
  eng().RunFrame();
  EXPECT_EQ(Current(), player->idleState.get());
  EXPECT_TRUE(hurt->enabled());
  EXPECT_TRUE(player->damageReceiver->enabled());
}

TEST_F(PlayerStatesTest, TheDeadPlayerLiesOnTheSideItFacesAndStandsUpFacingTheSameWay) {
  Stick({-1.0f, 0.0f});
  eng().RunFrames(2);  // idle to move, then the move turns
  ASSERT_EQ(Move().FaceingDirection, -1);
  death->isAlive = false;
  eng().RunFrames(3);
  EXPECT_EQ(Current(), player->deathState.get());
  // Euler angles are read back between 0 and 360, so -90 appears as 270.
  EXPECT_NEAR(playerObject->transform().eulerAngles().z, 270.0f, 0.01f) << "-90 degrees facing left";
  EXPECT_EQ(Move().workspace, glm::vec2(0.0f)) << "the dead do not move, stick or not";

  death->isAlive = true;
  // Centred so that the revived player stays in idle and nothing but standing up can set the pose.
  Stick({0.0f, 0.0f});
  eng().RunFrame();
  EXPECT_EQ(Current(), player->idleState.get());
  // Facing left again means the half turn about y, not the unturned pose.
  const glm::vec3 right = playerObject->transform().right();
  // A half turn about y takes the right vector (1, 0, 0) to (-1, 0, 0); a pose reset without the
  // facing would give +1.
  EXPECT_NEAR(right.x, -1.0f, 1e-4f);
}

// The attack state already counts as done before it is ever entered. Its entry has to clear that
// mark, otherwise the first attack would be over in its second frame.
TEST_F(PlayerStatesTest, TheWeaponsStartUpExitDoesNotCutTheFirstAttackShort) {
  EXPECT_TRUE(player->primaryAttack->isAbilityDone) << "the weapon's start-up exit reached the waiting state";
  input->OnprimaryAttackInputDown();
  eng().RunFrame();
  eng().RunFrame();
  EXPECT_EQ(Current(), player->primaryAttack.get());
}

TEST_F(PlayerStatesTest, DeathDuringAnAttackWaitsForTheAttackToEnd) {
  input->OnprimaryAttackInputDown();
  eng().RunFrame();
  // Let go at once, so that no held button starts another attack when this one ends.
  input->OnprimaryAttackInputUp();
  death->isAlive = false;
  std::vector<std::string> seen;
  // Sixty frames are one second, in which the attack has to finish and death has to take over.
  for (int i = 0; i < 60; ++i) {
    eng().RunFrame();
    seen.push_back(NameOf(Current()));
  }
  ASSERT_EQ(seen.front(), "attack");
  EXPECT_EQ(seen.back(), "death");
  const auto firstDeath = std::find(seen.begin(), seen.end(), "death");
  // No attack may follow the first death. With no death in the list the search would start at the
  // end and prove nothing, which is why the last entry is checked before.
  EXPECT_EQ(std::find(firstDeath, seen.end(), "attack"), seen.end());
  EXPECT_TRUE(player->primaryWeapon->isAttack) << "the attack played to its end";
}

// The event is sent to the player object and passed on to whichever state is current, so the idle
// state's mark must stay down.
TEST_F(PlayerStatesTest, AnimationEventsReachTheStateCurrentWhenTheyFire) {
  player->stateMachine->ChangeState(player->moveState.get());
  playerObject->SendOperation("FinishTrigger");
  EXPECT_TRUE(player->moveState->isAnimationFinish);
  EXPECT_FALSE(player->idleState->isAnimationFinish);
}

}  // namespace

namespace {

// Built on the plain engine fixture, because PlayerTest always creates the object tagged "data"
// that has to be absent here.
class PlayerWithoutDeathRecordTest : public testing_support::EngineTest {};

TEST_F(PlayerWithoutDeathRecordTest, ASceneWithoutADeathRecordIsReportedOnceAndThePlayerStillPlays) {
  engine::LogCapture log;
  engine::GameObject* stick = engine::CreateGameObject("Joystick");
  auto* joystick = stick->AddComponent<engine::FixedJoystick>();
  engine::GameObject* go = engine::Instantiate("Player");
  auto* player = go->GetComponent<Player>();
  go->GetComponent<PlayerInputHandler>()->joystick = joystick;
  joystick->SetInputFromOffset({1.0f, 0.0f});
  // Ten frames, so that a warning repeated each frame would be counted more than once.
  eng().RunFrames(10);
  EXPECT_EQ(player->stateMachine->currentState, static_cast<PlayerState*>(player->moveState.get()));
  // The text is compared as written, object name included, so rewording the message in the player
  // means changing it here.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "Player 'Player': no DeathAtt on an object tagged \"data\"; the player cannot die here"),
            1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
