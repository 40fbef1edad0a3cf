// The guard's, the healer's and the drainer's transition rules.
#include "enemies/enemy4.h"
#include "enemies/enemy5.h"
#include "enemies/enemy6.h"
#include "enemy_fixture.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// These cases drive one state update by hand with fed sensing, so a failing row points at a
// transition rule and not at the physics queries.
class ChargerKindsTest : public EnemyTest {};

// The argument order differs from the field order of FedSensing: max is the second field there but
// the last argument here, and it defaults to false. The wall flags and both hurt colliders keep
// their defaults of false and null.
FedSensing Sense(bool min, bool melee, bool longRange, bool max = false) {
  FedSensing f;
  f.min = min;
  f.melee = melee;
  f.longRange = longRange;
  f.max = max;
  return f;
}

TEST_F(ChargerKindsTest, Enemy4TransitionRules) {
  using E = Enemy4;
  using Row = TransitionRow<E>;
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<E>>({0, 0});
  // MakeEnemy stops short of the first frame, so it is run here, with a feed that is still all
  // false, before the table starts forcing states.
  eng().RunFrame();
  auto idle = [](E& x) -> State* { return x.idleState.get(); };
  auto alert = [](E& x) -> State* { return x.playerDetectedState.get(); };
  auto charge = [](E& x) -> State* { return x.chargeState.get(); };
  auto melee = [](E& x) -> State* { return x.meleeAttackState.get(); };
  auto look = [](E& x) -> State* { return x.lookForPlayerState.get(); };
  auto stun = [](E& x) -> State* { return x.stunState.get(); };
  auto dead = [](E& x) -> State* { return x.deadState.get(); };
  // The setup lambdas write a state's outcome flag directly instead of waiting for its timer.
  // RunTransitionTable calls them after ChangeState because entering a state resets such flags;
  // set earlier, they would be lost.
  auto idleOver = [](E& x) { x.idleState->isIdleTimeOver = true; };
  auto longAction = [](E& x) { x.playerDetectedState->performLongRangeAction = true; };
  auto chargeOver = [](E& x) { x.chargeState->isChargeTimeOver = true; };
  auto attackDone = [](E& x) { x.meleeAttackState->isAnimationFinished = true; };
  auto stunOver = [](E& x) { x.stunState->isStunIimeOver = true; };
  // This writes the stored value and does not go through Decrease, so nothing reacts at that
  // moment. The move to dead has to come from the stun state's own update, which is what the row
  // checks.
  auto noHp = [](E& x) { HP(x) = 0; };
  // Columns are name, start state, sensing, EnemyCanAtt, setup and expected state. Rows are best
  // read in pairs: with the charge over and Sense(true, true, true), EnemyCanAtt true gives the
  // strike, while false leaves the guard in the charge. Likewise the alert with nothing sensed
  // goes to look, whether or not the pause is over, so losing the player outranks charging.
  const std::vector<Row> rows = {
      {"idle wakes only when very close", idle, Sense(true, false, true), false, nullptr, alert},
      {"idle ignores agro and ranged range and its timer", idle, Sense(false, false, true, true), false, idleOver,
       idle},
      {"alert strikes", alert, Sense(true, true, true), true, nullptr, melee},
      {"alert charges after the pause", alert, Sense(true, false, true), true, longAction, charge},
      {"alert pauses", alert, Sense(true, false, true), true, nullptr, alert},
      {"alert, player out of range", alert, Sense(false, false, false), true, nullptr, look},
      {"alert charges, then loses the player", alert, Sense(false, false, false), true, longAction, look},
      {"charge not over", charge, Sense(false, false, false), true, nullptr, charge},
      {"charge ends in a strike", charge, Sense(true, true, true), true, chargeOver, melee},
      {"charge loses the player", charge, Sense(false, false, false), true, chargeOver, look},
      {"charge again", charge, Sense(false, false, true), true, chargeOver, charge},
      {"charge over, strike on cooldown: stays", charge, Sense(true, true, true), false, chargeOver, charge},
      {"look finds the player", look, Sense(false, false, true), false, nullptr, alert},
      {"look lasts one update", look, Sense(false, false, false), false, nullptr, idle},
      {"strike done, in range", melee, Sense(false, false, true), false, attackDone, alert},
      {"strike done, gone", melee, Sense(false, false, false), false, attackDone, look},
      {"stun over, in range", stun, Sense(false, false, true), false, stunOver, alert},
      {"stun over, gone", stun, Sense(false, false, false), false, stunOver, look},
      {"stunned at zero HP", stun, Sense(false, false, true), false, noHp, dead},
  };
  // The one enemy serves all rows. Re-entering the start state clears what the previous row set,
  // and HP and MP are refilled after a row, so a row that empties HP does not leak into a later
  // one.
  RunTransitionTable<E>(*e, rows);
}

TEST_F(ChargerKindsTest, Enemy4StaysInTheChargeWhileItsStrikeCoolsDown) {
  // The player stands on the positive x side of the guard at the origin, which is why the last
  // check expects a positive x velocity.
  engine::GameObject* player = MakePlayer({3, 0});
  auto* e = MakeEnemy<Fed<Enemy4>>({0, 0});
  eng().RunFrame();
  e->feed = Sense(true, true, true);
  // Entering the charge stamps startTime with the current time, so the shift on the next line has
  // to follow this call to age the charge.
  e->stateMachine->ChangeState(e->chargeState.get());
  e->chargeState->startTime -= 10;  // long past chargeTime
  // No frame runs between this line and LogicUpdate, so the attack clock cannot overwrite the flag
  // before the charge reads it.
  e->EnemyCanAtt = false;
  // Taken before the update, so that equality afterwards shows the update did not move the pulse
  // time on.
  const float pulseDue = e->chargeState->nowTime;
  e->chargeState->LogicUpdate();
  ASSERT_EQ(e->stateMachine->currentState, e->chargeState.get());
  EXPECT_TRUE(e->chargeState->isChargeTimeOver);
  EXPECT_EQ(e->chargeState->nowTime, pulseDue) << "no further pulse once the charge time is over";
  EXPECT_GT(e->GetComponent<engine::Rigidbody2D>()->velocity().x, 0) << "still rushing at the player";
  (void)player;
}

TEST_F(ChargerKindsTest, Enemy5TransitionRules) {
  using E = Enemy5;
  using Row = TransitionRow<E>;
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<E>>({0, 0}, EnemyType::BuffEnemy);
  // The ally is here to lend a real collider to the feed. Its own health plays no part, because
  // Fed answers the hurt-ally checks with whatever pointer it was given.
  auto* ally = MakeEnemy<Enemy6>({1, 0});
  eng().RunFrame();
  engine::Collider2D* hurt = ally->GetComponent<engine::Collider2D>();
  // With a null collider hurtNear would equal allyNear, and the rows about hurt allies would
  // silently test healthy ones, so the test stops here.
  ASSERT_NE(hurt, nullptr);
  auto move = [](E& x) -> State* { return x.moveState.get(); };
  auto idle = [](E& x) -> State* { return x.idleState.get(); };
  auto alert = [](E& x) -> State* { return x.playerDetectedState.get(); };
  auto charge = [](E& x) -> State* { return x.chargeState.get(); };
  auto stun = [](E& x) -> State* { return x.stunState.get(); };
  auto dead = [](E& x) -> State* { return x.deathState.get(); };
  auto patrolOver = [](E& x) { x.moveState->isMoveIdleTimeOver = true; };
  auto idleOver = [](E& x) { x.idleState->isIdleTimeOver = true; };
  auto longAction = [](E& x) { x.playerDetectedState->performLongRangeAction = true; };
  auto chargeOver = [](E& x) { x.chargeState->isChargeTimeOver = true; };
  auto stunOver = [](E& x) { x.stunState->isStunIimeOver = true; };
  auto noHp = [](E& x) { HP(x) = 0; };
  // Presence and injury are fed separately: max says that some ally is near, maxHurt and rangeHurt
  // name a hurt one in the maximum and in the long range. The feeds thus run from nobody, through
  // a healthy ally (max alone), to hurtBoth, which copies hurtFar and adds maxHurt so that all
  // three are set.
  FedSensing none, allyNear, hurtNear, hurtFar, hurtBoth;
  allyNear.max = true;
  hurtNear.maxHurt = hurt;
  hurtNear.max = true;
  hurtFar.max = true;
  hurtFar.rangeHurt = hurt;
  hurtBoth = hurtFar;
  hurtBoth.maxHurt = hurt;
  // Several rows set two triggers at once to pin down which one wins. "patrol over" feeds a hurt
  // ally as well as the finished timer and expects idle, so in patrol the timer goes first. "idle
  // sees a hurt ally" also has its timer finished but expects alert, so in idle the sighting goes
  // first. Leaving patrol for alert takes a hurt ally, while the alert's charge after the pause
  // needs just an ally in range.
  const std::vector<Row> rows = {
      {"patrol over", move, hurtNear, false, patrolOver, idle},
      {"patrol sees a hurt ally", move, hurtNear, false, nullptr, alert},
      {"patrol ignores healthy allies", move, allyNear, false, nullptr, move},
      {"idle sees a hurt ally", idle, hurtNear, false, idleOver, alert},
      {"idle over", idle, allyNear, false, idleOver, move},
      {"alert rushes after the pause", alert, allyNear, false, longAction, charge},
      {"alert after the pause, nobody near", alert, none, false, longAction, move},
      {"alert, nobody near", alert, none, false, nullptr, move},
      {"alert pauses", alert, allyNear, false, nullptr, alert},
      {"charge not over", charge, none, false, nullptr, charge},
      {"charge again at a hurt ally", charge, hurtBoth, false, chargeOver, charge},
      {"charge holds on a far hurt ally", charge, hurtFar, false, chargeOver, charge},
      {"charge over, nobody hurt", charge, allyNear, false, chargeOver, idle},
      {"stun over, ally near", stun, allyNear, false, stunOver, alert},
      {"stun over, nobody near", stun, none, false, stunOver, move},
      {"stunned at zero HP", stun, none, false, noHp, dead},
  };
  RunTransitionTable<E>(*e, rows);
}

TEST_F(ChargerKindsTest, Enemy6TransitionRules) {
  using E = Enemy6;
  using Row = TransitionRow<E>;
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<E>>({0, 0}, EnemyType::deBuffEnemy);
  eng().RunFrame();
  auto move = [](E& x) -> State* { return x.moveState.get(); };
  auto idle = [](E& x) -> State* { return x.idleState.get(); };
  auto alert = [](E& x) -> State* { return x.playerDetectedState.get(); };
  auto charge = [](E& x) -> State* { return x.chargeState.get(); };
  auto stun = [](E& x) -> State* { return x.stunState.get(); };
  auto dead = [](E& x) -> State* { return x.deathState.get(); };
  auto patrolOver = [](E& x) { x.moveState->isMoveIdleTimeOver = true; };
  auto idleOver = [](E& x) { x.idleState->isIdleTimeOver = true; };
  auto longAction = [](E& x) { x.playerDetectedState->performLongRangeAction = true; };
  auto chargeOver = [](E& x) { x.chargeState->isChargeTimeOver = true; };
  auto stunOver = [](E& x) { x.stunState->isStunIimeOver = true; };
  auto noHp = [](E& x) { HP(x) = 0; };
  // The max flag alone tells the two feeds apart: near has it set, none has everything false. No
  // collider is needed, unlike in the healer's table.
  FedSensing none, near;
  near.max = true;
  // The priorities match the healer's: a finished patrol timer beats the sighting, and a sighting
  // beats a finished idle timer. The difference is that max by itself is enough to leave patrol
  // for alert and to charge again, with no hurt collider involved.
  const std::vector<Row> rows = {
      {"patrol over", move, near, false, patrolOver, idle},
      {"patrol sees the player", move, near, false, nullptr, alert},
      {"idle sees the player", idle, near, false, idleOver, alert},
      {"idle over", idle, none, false, idleOver, move},
      {"alert rushes after the pause", alert, near, false, longAction, charge},
      {"alert after the pause, player gone", alert, none, false, longAction, move},
      {"alert, player gone", alert, none, false, nullptr, move},
      {"alert pauses", alert, near, false, nullptr, alert},
      {"charge again", charge, near, false, chargeOver, charge},
      {"charge over, player gone", charge, none, false, chargeOver, idle},
      {"stun over, player near", stun, near, false, stunOver, alert},
      {"stun over, player gone", stun, none, false, stunOver, move},
      {"stunned at zero HP", stun, none, false, noHp, dead},
  };
  // The table has to run before the flag is read: its first row takes the enemy from patrol to
  // idle, the transition the check below is about.
  RunTransitionTable<E>(*e, rows);
  // Its patrol never asks idle to turn it around.
  EXPECT_FALSE(e->idleState->flipAfterIdle);
}

}  // namespace

namespace {

// The enemies here are the plain types and not Fed ones, so their checks query the physics world
// and positions matter.
class ChargerKindsWorldTest : public EnemyTest {};

// Real sensing: the guard wakes only for a player inside its smallest range.
TEST_F(ChargerKindsWorldTest, GuardNeverWakesForAPlayerBetweenItsMinAndLongRanges) {
  engine::GameObject* player = MakePlayer({3.5f, 0});
  auto* guard = MakeEnemy<Enemy4>({0, 0});
  const D_Entiry& d = *guard->entityData;
  // The player's hurt circle has a radius of 0.4, so at x = 3.5 it spans 3.1 to 3.9. The two
  // asserts make sure that whole span lies beyond the minimum range and inside the long range; if
  // the guard's data changes, they fail first and show that the setup no longer fits.
  ASSERT_GT(3.5f - 0.4f, d.minChekcPlayerRange);
  ASSERT_LT(3.5f + 0.4f, d.longAttackRange);
  eng().RunFrames(60 * 6);
  EXPECT_EQ(guard->stateMachine->currentState, guard->idleState.get());
  player->transform().SetPosition({1.5f, 0, 0});
  // Waking and striking are separate transitions, idle to alert and alert to strike, so a single
  // update would not be enough.
  eng().RunFrames(3);
  // Very close: it wakes (and, the player standing in its melee box, strikes at once).
  EXPECT_EQ(guard->stateMachine->currentState, guard->meleeAttackState.get());
}

// Real sensing: among two allies only the hurt one draws the healer, and its pulse mends it.
TEST_F(ChargerKindsWorldTest, HealerRushesAtTheHurtAllyOnlyAndHealsIt) {
  MakePlayer({40, 0});
  auto* healer = MakeEnemy<Enemy5>({0, 0}, EnemyType::BuffEnemy);
  healer->buffEnemyType = BuffEnemyType::hpEnemy;
  // The healthy ally is created first and is also the nearer one, at about 2.12 units against 2.24
  // for the hurt one. Neither creation order nor distance would therefore lead the healer to the
  // right target by accident.
  auto* full = MakeEnemy<Enemy4>({1.5f, 1.5f});
  auto* hurt = MakeEnemy<Enemy4>({-2.0f, -1.0f});
  eng().RunFrames(5);
  EXPECT_NE(healer->stateMachine->currentState, healer->playerDetectedState.get()) << "nobody is hurt yet";
  HP(*hurt) -= 30;
  const float hurtHp = HP(*hurt);
  bool charged = false;
  // The loop stops at the first rise in the hurt ally's HP and otherwise gives up after 240
  // frames, so a healer that does nothing fails the checks below instead of hanging the test.
  for (int frame = 0; frame < 60 * 4 && HP(*hurt) <= hurtHp; ++frame) {
    eng().RunFrame();
    State* s = healer->stateMachine->currentState;
    // Each state senses its own target; a charge entered this frame has not looked yet.
    if (s == healer->chargeState.get() && s->player) {
      charged = true;
      EXPECT_EQ(s->player->GetComponentInParent<Entity>(), hurt) << "the charge target is the hurt ally";
    }
  }
  EXPECT_TRUE(charged);
  EXPECT_GT(HP(*hurt), hurtHp);
  EXPECT_EQ(HP(*full), full->stats->BaseAttribute.at(0).MaxValue);
}

}  // namespace
