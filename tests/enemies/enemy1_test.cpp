// The melee charger's transition rules, and the ordering subtleties of its alert state.
#include "enemies/enemy1.h"
#include "enemy_fixture.h"

namespace {

using Row = TransitionRow<Enemy1>;
// Drives the charger through its state machine with sensing supplied by the test instead of read
// from the world. The short getters let a table row name a state before any enemy exists, and each
// row pairs a start state with sensed flags, an attack-ready flag, an optional preparation and the
// state expected afterwards. The later tests call LogicUpdate directly to look inside a single
// update, where one transition can follow another. They therefore depend on game time standing
// still between the calls.
State* Idle(Enemy1& e) { return e.idleState.get(); }
State* Move(Enemy1& e) { return e.moveState.get(); }
State* Alert(Enemy1& e) { return e.playerDetectedState.get(); }
State* Charge(Enemy1& e) { return e.chargeState.get(); }
State* Look(Enemy1& e) { return e.lookForPlayerState.get(); }
State* Melee(Enemy1& e) { return e.meleeAttackState.get(); }
State* Stun(Enemy1& e) { return e.stunState.get(); }
State* Dead(Enemy1& e) { return e.deathState.get(); }

// The long range flag follows max, so a row cannot tell which of the two a rule reads.
FedSensing Flags(bool max, bool melee) {
  FedSensing f;
  f.max = max;
  f.melee = melee;
  f.longRange = max;
  return f;
}

class Enemy1Test : public EnemyTest {};

TEST_F(Enemy1Test, TransitionRules) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<Enemy1>>({0, 0});
  eng().RunFrame();
  // Moving the start back makes the patrol look 20 s older without running any frames.
  const auto patrolOver = [](Enemy1& en) { en.moveState->startTime -= 20; };
  const auto idleOver = [](Enemy1& en) { en.idleState->isIdleTimeOver = true; };
  const auto longAction = [](Enemy1& en) { en.playerDetectedState->performLongRangeAction = true; };
  const auto chargeOver = [](Enemy1& en) { en.chargeState->isChargeTimeOver = true; };
  const auto lookedAround = [](Enemy1& en) { en.lookForPlayerState->isAllTurnsTimeDone = true; };
  const auto attackDone = [](Enemy1& en) { en.meleeAttackState->isAnimationFinished = true; };
  const auto stunOver = [](Enemy1& en) { en.stunState->isStunIimeOver = true; };
  // HP returns a reference, so this writes the enemy's hit points directly, with no damage or stun
  // logic involved.
  const auto noHp = [](Enemy1& en) { HP(en) = 0; };
  // Several rows set two conditions at once to fix their order. An expired patrol wins over a
  // player in range and in the strike box, but a seen player wins over an expired idle. An
  // unfinished charge goes on even with no player sensed. After an attack, a player in the box but
  // outside max still counts as gone.
  const std::vector<Row> rows = {
      {"patrol goes on", Move, Flags(false, false), true, nullptr, Move},
      {"patrol over beats the player in range", Move, Flags(true, true), true, patrolOver, Idle},
      {"patrol notices the player", Move, Flags(true, true), true, nullptr, Alert},
      {"patrol strikes a player in the box", Move, Flags(false, true), true, nullptr, Melee},
      {"patrol waits out the cooldown", Move, Flags(false, true), false, nullptr, Move},
      {"idle notices the player", Idle, Flags(true, false), false, idleOver, Alert},
      {"idle over", Idle, Flags(false, false), false, idleOver, Move},
      {"idle goes on", Idle, Flags(false, false), false, nullptr, Idle},
      {"alert strikes", Alert, Flags(true, true), true, nullptr, Melee},
      {"alert charges after the pause", Alert, Flags(true, false), true, longAction, Charge},
      {"alert pauses", Alert, Flags(true, false), true, nullptr, Alert},
      {"alert loses the player", Alert, Flags(false, false), true, nullptr, Look},
      {"alert strikes, then loses the player", Alert, Flags(false, true), true, nullptr, Look},
      {"charge runs its time", Charge, Flags(false, false), true, nullptr, Charge},
      {"charge ends in a strike", Charge, Flags(true, true), true, chargeOver, Melee},
      {"charge loses the player", Charge, Flags(false, false), true, chargeOver, Look},
      {"charge again", Charge, Flags(true, false), true, chargeOver, Charge},
      {"charge ends on cooldown", Charge, Flags(true, true), false, chargeOver, Idle},
      {"look finds the player", Look, Flags(true, false), false, lookedAround, Alert},
      {"look gives up", Look, Flags(false, false), false, lookedAround, Move},
      {"look goes on", Look, Flags(false, false), false, nullptr, Look},
      {"attack not finished", Melee, Flags(false, false), true, nullptr, Melee},
      {"attack done, player gone", Melee, Flags(false, true), true, attackDone, Look},
      {"attack again", Melee, Flags(true, true), true, attackDone, Melee},
      {"attack done, back to alert", Melee, Flags(true, true), false, attackDone, Alert},
      {"stun over, player near", Stun, Flags(true, false), false, stunOver, Alert},
      {"stun over, player gone", Stun, Flags(false, false), false, stunOver, Look},
      {"stunned at zero HP", Stun, Flags(true, false), false, noHp, Dead},
      {"stun goes on", Stun, Flags(true, false), false, nullptr, Stun},
  };
  RunTransitionTable<Enemy1>(*e, rows);
}

// The alert update does not stop after its first transition. With the player in the box but
// outside max it enters the strike, then goes on to the lost-player rule and ends in the look
// state. Returning early after the strike would change the final state and break this test.
TEST_F(Enemy1Test, AlertEntersTheStrikeAndLeavesItInOneUpdate) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<Enemy1>>({0, 0});
  eng().RunFrames(2);
  e->stateMachine->ChangeState(e->playerDetectedState.get());
  e->feed = Flags(false, true);
  // Entering the alert state came before the new feed, so the flags have to be sensed again before
  // the update uses them.
  e->playerDetectedState->DoChecks();
  e->EnemyCanAtt = true;
  e->playerDetectedState->LogicUpdate();
  EXPECT_EQ(e->stateMachine->currentState, e->lookForPlayerState.get());
  // The strike was entered: its cooldown restarted and it took the attack relay, but nothing was struck.
  EXPECT_FLOAT_EQ(e->attTime, engine::Time::time() + e->stats->BaseAttribute.at(6).CurrentValue());
  // The relay still points at the strike although the machine has moved on: leaving the strike
  // does not take it back.
  EXPECT_EQ(e->atsm->attackState, e->meleeAttackState.get());
  // No frame has run since the update, so an exact comparison of times holds.
  EXPECT_EQ(e->meleeAttackState->startTime, engine::Time::time());
  EXPECT_TRUE(e->meleeAttackState->detectedObj.empty());
}

TEST_F(Enemy1Test, AlertEntersTheChargeAndLeavesItInOneUpdate) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<Enemy1>>({0, 0});
  eng().RunFrames(2);
  e->stateMachine->ChangeState(e->playerDetectedState.get());
  // Game time cannot be -1, so an equal start time at the end proves that the charge was really
  // entered on the way to the look state.
  e->chargeState->startTime = -1;
  e->playerDetectedState->performLongRangeAction = true;
  e->playerDetectedState->LogicUpdate();
  EXPECT_EQ(e->stateMachine->currentState, e->lookForPlayerState.get());
  EXPECT_EQ(e->chargeState->startTime, engine::Time::time());
}

TEST_F(Enemy1Test, PatrolEndsStrictlyAfterItsTimeAndIdleThenTurns) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<Enemy1>>({0, 0});
  eng().RunFrame();
  ASSERT_EQ(e->stateMachine->currentState, e->moveState.get());
  // Places the patrol exactly at its limit, where the strict comparison must still keep it going;
  // the 0.01 s taken off next pushes it over.
  e->moveState->startTime = engine::Time::time() - static_cast<float>(e->moveState->rangeTime);
  e->moveState->LogicUpdate();
  EXPECT_EQ(e->stateMachine->currentState, e->moveState.get()) << "exactly at the end the patrol goes on";
  e->moveState->startTime -= 0.01f;
  e->moveState->LogicUpdate();
  ASSERT_EQ(e->stateMachine->currentState, e->idleState.get());
  // Read while already in idle, so the turn seen after the next change belongs to leaving idle and
  // not to entering it.
  const int facing = e->Movement()->FaceingDirection;
  e->stateMachine->ChangeState(e->moveState.get());
  EXPECT_EQ(e->Movement()->FaceingDirection, -facing) << "leaving idle turns the enemy";
  e->stateMachine->ChangeState(e->idleState.get());
  e->stateMachine->ChangeState(e->moveState.get());
  // Two turns bring the enemy back to the facing it had at first.
  EXPECT_EQ(e->Movement()->FaceingDirection, facing) << "and so does every later idle visit";
}

}  // namespace
