// The two casters' transition rules: Enemy2 shoots, strikes and dodges; Enemy3 waits for its far spell.
#include "enemies/enemy2.h"
#include "enemies/enemy3.h"
#include "enemy_fixture.h"

namespace {

// Checks both casters with the same kind of table: a start state, sensed flags, an attack-ready
// flag, an optional preparation and the state expected afterwards. This helper sets max together
// with long range, so a rule that reads only one of them needs flags built separately. The
// preparations write timers, finish flags, mana or hit points straight into the enemy, which
// spares the tests from waiting for animations and cooldowns. One further test runs real frames to
// find the moment of the first dodge.
FedSensing Flags(bool min, bool melee, bool longRange) {
  FedSensing f;
  f.min = min;
  f.melee = melee;
  f.longRange = longRange;
  f.max = longRange;
  return f;
}

class CasterTest : public EnemyTest {};

TEST_F(CasterTest, Enemy2TransitionRules) {
  using E = Enemy2;
  using Row = TransitionRow<E>;
  // The real player stands far away, while the rows decide through the feed what the enemy senses.
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<E>>({0, 0}, EnemyType::rangeEnemy);
  eng().RunFrame();
  auto move = [](E& x) -> State* { return x.moveState.get(); };
  auto idle = [](E& x) -> State* { return x.idleState.get(); };
  auto alert = [](E& x) -> State* { return x.playerDetectedState.get(); };
  auto melee = [](E& x) -> State* { return x.meleeAttackState.get(); };
  auto look = [](E& x) -> State* { return x.lookForPlayerState.get(); };
  auto stun = [](E& x) -> State* { return x.stunState.get(); };
  auto dead = [](E& x) -> State* { return x.deadState.get(); };
  auto dodge = [](E& x) -> State* { return x.dodgeState.get(); };
  auto ranged = [](E& x) -> State* { return x.rangeAttackState.get(); };
  auto patrolOver = [](E& x) { x.moveState->startTime -= 20; };
  // Mana is removed while the attack stays ready, so a row using this shows the effect of mana
  // alone.
  auto noMp = [](E& x) { MP(x) = 0; };
  // A start 100 s in the past puts any dodge cooldown shorter than that behind the enemy; the next
  // preparation sets the start to now, so the cooldown has only just begun.
  auto dodgeReady = [](E& x) { x.dodgeState->startTime = engine::Time::time() - 100; };
  auto dodgeCooling = [](E& x) { x.dodgeState->startTime = engine::Time::time(); };
  auto turnsDone = [](E& x) { x.lookForPlayerState->isAllTurnDone = true; };
  auto idleOver = [](E& x) { x.idleState->isIdleTimeOver = true; };
  auto meleeDone = [](E& x) { x.meleeAttackState->isAnimationFinished = true; };
  auto rangedDone = [](E& x) { x.rangeAttackState->isAnimationFinished = true; };
  // Ages the dodge by 10 s so that its running time is over. The field is the same one the
  // cooldown is counted from.
  auto dodgeDone = [](E& x) { x.dodgeState->startTime -= 10; };
  auto stunOver = [](E& x) { x.stunState->isStunIimeOver = true; };
  auto noHp = [](E& x) { HP(x) = 0; };
  // The three very close rows set the same flags and differ only in what is ready, which fixes the
  // order: dodge first, then strike, then stay alert. A missing attack cooldown and missing mana
  // also differ: on cooldown the alert state waits, without mana it goes back to patrol.
  const std::vector<Row> rows = {
      {"patrol over", move, Flags(false, true, true), true, patrolOver, idle},
      {"patrol strikes", move, Flags(false, true, true), true, nullptr, melee},
      {"patrol with the player in the box waits", move, Flags(false, true, true), false, nullptr, move},
      {"patrol shoots", move, Flags(false, false, true), true, nullptr, ranged},
      {"patrol without mana walks on", move, Flags(false, false, true), true, noMp, move},
      {"idle sees the player in range", idle, Flags(false, false, true), false, idleOver, alert},
      {"idle over", idle, Flags(false, false, false), false, idleOver, move},
      {"look finds the player", look, Flags(false, false, true), false, turnsDone, alert},
      {"look leaves after its last turn", look, Flags(false, false, false), false, turnsDone, move},
      {"look goes on", look, Flags(false, false, false), false, nullptr, look},
      {"very close: dodge ready", alert, Flags(true, true, true), true, dodgeReady, dodge},
      {"very close: dodge cooling, strike", alert, Flags(true, true, true), true, dodgeCooling, melee},
      {"very close: nothing ready", alert, Flags(true, true, true), false, dodgeCooling, alert},
      {"player out of range", alert, Flags(false, false, false), true, nullptr, look},
      {"alert shoots", alert, Flags(false, false, true), true, nullptr, ranged},
      {"alert without mana patrols", alert, Flags(false, false, true), true, noMp, move},
      {"alert waits for the cooldown", alert, Flags(false, false, true), false, nullptr, alert},
      {"strike done, player in range", melee, Flags(false, false, true), false, meleeDone, alert},
      {"strike done, player gone", melee, Flags(false, false, false), false, meleeDone, look},
      {"strike not done", melee, Flags(false, false, false), false, nullptr, melee},
      {"shot done, player in range", ranged, Flags(false, false, true), false, rangedDone, alert},
      {"shot done, player gone", ranged, Flags(false, false, false), false, rangedDone, look},
      {"dodge done, player in range", dodge, Flags(false, false, true), false, dodgeDone, alert},
      {"dodge done, player gone", dodge, Flags(false, false, false), false, dodgeDone, look},
      {"dodge goes on", dodge, Flags(false, false, false), false, nullptr, dodge},
      {"stun over, player in range", stun, Flags(false, false, true), false, stunOver, alert},
      {"stun over, player gone", stun, Flags(false, false, false), false, stunOver, look},
      {"stunned at zero HP", stun, Flags(false, false, true), false, noHp, dead},
  };
  RunTransitionTable<E>(*e, rows);
}

TEST_F(CasterTest, Enemy2FirstDodgeIsReadyOnceGameTimeReachesTheCooldown) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<Enemy2>>({0, 0}, EnemyType::rangeEnemy);
  // The player counts as very close and in range but not in the strike box, so the melee rule
  // cannot take the enemy out of the alert state.
  e->feed = Flags(true, false, true);
  eng().RunFrame();
  e->stateMachine->ChangeState(e->playerDetectedState.get());
  // Read from the state's own data, so tuning the cooldown does not break the test as long as it
  // fits in the frames allowed below.
  const float cooldown = e->dodgeState->stateData->dodgeCoolDown;
  float dodgedAt = -1;
  // The negative value means that no dodge has been seen. The loop gives up after 400 frames,
  // about 6.7 s, and the -1 left over then fails the first check below.
  for (int frame = 0; frame < 400 && dodgedAt < 0; ++frame) {
    eng().RunFrame();
    if (e->stateMachine->currentState == e->dodgeState.get()) dodgedAt = engine::Time::time();
  }
  // Before the first dodge its start counts as 0, so the player standing very close is first dodged at the cooldown.
  EXPECT_GE(dodgedAt, cooldown);
  // 0.02 s is slightly more than one frame of 1/60 s, so the dodge has to start on the first frame
  // that reaches the cooldown.
  EXPECT_LT(dodgedAt, cooldown + 0.02f);
}

TEST_F(CasterTest, Enemy3TransitionRules) {
  using E = Enemy3;
  using Row = TransitionRow<E>;
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<E>>({0, 0}, EnemyType::wankEnemy);
  eng().RunFrame();
  auto move = [](E& x) -> State* { return x.moveState.get(); };
  auto idle = [](E& x) -> State* { return x.idleState.get(); };
  auto alert = [](E& x) -> State* { return x.playerDetectedState.get(); };
  auto melee = [](E& x) -> State* { return x.meleeAttackState.get(); };
  auto look = [](E& x) -> State* { return x.lookForPlayerState.get(); };
  auto stun = [](E& x) -> State* { return x.stunState.get(); };
  auto dead = [](E& x) -> State* { return x.deadState.get(); };
  auto far = [](E& x) -> State* { return x.rangeWankState.get(); };
  auto patrolOver = [](E& x) { x.moveState->startTime -= 20; };
  auto noMp = [](E& x) { MP(x) = 0; };
  // Moves the start of the alert back by the pause length from the state's data, so the pause
  // counts as over without any waiting.
  auto paused = [](E& x) { x.playerDetectedState->startTime -= x.playerDetectedState->stateData->rangeTime; };
  // A row takes a single preparation, so the finished pause and the empty mana are combined here.
  // With mana gone but the pause still running, the row would not show which of the two held the
  // spell back.
  auto pausedNoMp = [](E& x) {
    x.playerDetectedState->startTime -= x.playerDetectedState->stateData->rangeTime;
    MP(x) = 0;
  };
  auto turnsDone = [](E& x) { x.lookForPlayerState->isAllTurnDone = true; };
  auto meleeDone = [](E& x) { x.meleeAttackState->isAnimationFinished = true; };
  auto farDone = [](E& x) { x.rangeWankState->isAnimationFinished = true; };
  auto stunOver = [](E& x) { x.stunState->isStunIimeOver = true; };
  auto noHp = [](E& x) { HP(x) = 0; };
  // Flags would set long range along with max. Here only max is set, so reaching the alert state
  // after a stun shows that the rule reads max and not long range.
  FedSensing maxOnly;
  maxOnly.max = true;
  // The close spell is cast from alert without waiting, while the far spell needs the pause to be
  // over, the attack to be ready and mana to be left. With no mana the enemy goes back to patrol,
  // unless the player is very close, in which case it stays alert. Unlike the other caster's
  // table, the idle row needs no expired idle time to notice the player.
  const std::vector<Row> rows = {
      {"patrol over", move, Flags(false, false, true), true, patrolOver, idle},
      {"patrol close spell", move, Flags(false, true, true), true, nullptr, melee},
      {"patrol far spell", move, Flags(false, false, true), true, nullptr, far},
      {"idle sees the player", idle, Flags(false, false, true), false, nullptr, alert},
      {"look leaves after its last turn", look, Flags(false, false, false), false, turnsDone, move},
      {"alert close spell", alert, Flags(false, true, true), true, nullptr, melee},
      {"alert far spell before the pause is over", alert, Flags(false, false, true), true, nullptr, alert},
      {"alert far spell after the pause", alert, Flags(false, false, true), true, paused, far},
      {"alert far spell on cooldown", alert, Flags(false, false, true), false, paused, alert},
      {"alert without mana patrols", alert, Flags(false, false, true), true, pausedNoMp, move},
      {"alert without mana but player very close stays", alert, Flags(true, false, true), true, noMp, alert},
      {"alert loses the player", alert, Flags(false, false, false), true, nullptr, look},
      {"close spell done", melee, Flags(false, false, true), false, meleeDone, alert},
      {"far spell done, player gone", far, Flags(false, false, false), false, farDone, look},
      {"stun over reads agro range", stun, maxOnly, false, stunOver, alert},
      {"stun over, player gone", stun, Flags(false, false, false), false, stunOver, look},
      {"stunned at zero HP", stun, Flags(false, false, false), false, noHp, dead},
  };
  RunTransitionTable<E>(*e, rows);
}

}  // namespace
