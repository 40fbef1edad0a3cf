// The generic behaviours: the charge and its pulse, strikes per enemy kind, the ranged attack's mana, stun,
// death, dodge, patrol, idle and the look-around.
#include "core/movement.h"
#include "effects/lightning_projectile.h"
#include "effects/projectile.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2.h"
#include "enemies/enemy3.h"
#include "enemies/enemy6.h"
#include "enemy_fixture.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

// The tests drive a state directly: ChangeState enters it, then LogicUpdate or an animation event
// raised through atsm runs it, with no frame in between. MakeEnemy leaves the enemy before its
// first frame, so a RunFrame comes before the state is entered.
class StatesTest : public EnemyTest {
 protected:
  static glm::vec2 Velocity(Entity& e) { return e.GetComponent<engine::Rigidbody2D>()->velocity(); }
  // Charge and patrol velocities are expected as multiples of this attribute, so the checks follow
  // the kind's data instead of a fixed number.
  static float Speed(Entity& e) { return e.stats->BaseAttribute.at(11).CurrentValue(); }
};

TEST_F(StatesTest, ChargeAimsAtTheNearEdgeOfTheTargetWithoutNormalising) {
  engine::GameObject* player = MakePlayer({4, 1});
  auto* e = MakeEnemy<Fed<Enemy1>>({0, 0});
  eng().RunFrame();
  const float w = player->GetComponent<engine::SpriteRenderer>()->bounds().size.x;
  // With a width of 0 the near edge and the centre would coincide, and the checks below could not
  // tell them apart.
  ASSERT_GT(w, 0);
  e->stateMachine->ChangeState(e->chargeState.get());
  e->chargeState->LogicUpdate();
  const float s = Speed(*e);
  // The offset is used at full length, so distance scales the speed: with a player 1 wide it is (4
  // - 0.5, 1), giving a velocity of s * (3.5, 1).
  EXPECT_NEAR(Velocity(*e).x, s * (4 - w / 2), 1e-4f);
  EXPECT_NEAR(Velocity(*e).y, s * 1, 1e-4f);
  // To the left the edge is on the other side, and the enemy turns to face it.
  player->transform().SetPosition({-3, 0, 0});
  // The state is not entered again, so this shows that the aim is taken anew on each update. With
  // a width of 1 the x offset becomes -3 + 0.5 = -2.5.
  e->chargeState->LogicUpdate();
  EXPECT_NEAR(Velocity(*e).x, s * (-3 + w / 2), 1e-4f);
  EXPECT_EQ(e->Movement()->FaceingDirection, -1);
  // Level in x: the velocity is left as it was.
  const glm::vec2 before = Velocity(*e);
  player->transform().SetPosition({0, 5, 0});
  // A fresh aim would set y to s * 5, while the last update left it at 0, so an equal velocity
  // shows that y is left alone too.
  e->chargeState->LogicUpdate();
  EXPECT_EQ(Velocity(*e), before);
}

// A drainer's pulse takes half its attack from the player: at most once every 4 s, only inside chargeTime.
TEST_F(StatesTest, ChargePulsesAtMostEveryFourSecondsAndOnlyEarlyInTheCharge) {
  engine::GameObject* player = MakePlayer({1, 0});
  auto* e = MakeEnemy<Fed<Enemy6>>({0, 0}, EnemyType::deBuffEnemy);
  // The record is copied and the copy swapped in, which leaves the loaded one unchanged for its
  // other holders. The player stands 1 away, inside the range of 3, and on the layer set here.
  auto data = std::make_shared<D_Entiry>(*e->entityData);
  data->whatIsEnemy = engine::LayerBit(10);
  data->maxChekcPlayerRange = 3;
  e->entityData = data;
  eng().RunFrame();
  const float attack = e->stats->BaseAttribute.at(2).CurrentValue();
  auto playerHp = [&] { return PlayerHP(*player); };
  const float full = playerHp();
  e->stateMachine->ChangeState(e->chargeState.get());
  e->chargeState->LogicUpdate();
  // With an attack of 10 and 100 HP, the first pulse leaves 95.
  EXPECT_FLOAT_EQ(playerHp(), full - 0.5f * attack) << "the first pulse fires on the first charge frame";
  e->chargeState->LogicUpdate();
  EXPECT_FLOAT_EQ(playerHp(), full - 0.5f * attack) << "one pulse per charge with chargeTime 1 s";
  eng().RunFrames(120);  // 2 s later
  // Entering the state again restarts the charge but not the wait between pulses, which is only 2
  // s old here.
  e->stateMachine->ChangeState(e->chargeState.get());
  e->chargeState->LogicUpdate();
  EXPECT_FLOAT_EQ(playerHp(), full - 0.5f * attack) << "charged 2 s ago: no pulse at the start of this charge";
  eng().RunFrames(130);  // past 4 s since the pulse, but this charge is over by now
  // The pulse is now 250 frames old, about 4.2 s, so the 4 s wait no longer blocks it. The charge
  // was entered 130 frames ago, about 2.2 s, so only chargeTime can hold the pulse back.
  e->chargeState->LogicUpdate();
  EXPECT_TRUE(e->chargeState->isChargeTimeOver);
  EXPECT_FLOAT_EQ(playerHp(), full - 0.5f * attack) << "no pulse after chargeTime";
  e->stateMachine->ChangeState(e->chargeState.get());
  e->chargeState->LogicUpdate();
  // Both conditions hold on this fresh entry, so a second half is taken: two pulses cost one whole
  // attack.
  EXPECT_FLOAT_EQ(playerHp(), full - attack);
}

// The losses in a case are multiples of attribute 2. With an attack of 10, the melee row expects
// 10 HP gone and MP untouched, the dog row the reverse and no knockback.
TEST_F(StatesTest, MeleeStrikeDependsOnTheEnemyKind) {
  struct Case {
    EnemyType type;
    float hpLoss, mpLoss;
    bool knocked;
  };
  const Case cases[] = {{EnemyType::meleeEnemy, 1, 0, true},
                        {EnemyType::rangeEnemy, 1, 0, true},
                        {EnemyType::dogEnemy, 0, 1, false},
                        {EnemyType::BuffEnemy, 0, 0, false}};
  for (const Case& c : cases) {
    engine::GameObject* player = MakePlayer({1, 0});
    auto* e = MakeEnemy<Enemy1>({0, 0}, c.type);
    eng().RunFrame();
    const float attack = e->stats->BaseAttribute.at(2).CurrentValue();
    const float hp = PlayerHP(*player), mp = PlayerMP(*player);
    e->stateMachine->ChangeState(e->meleeAttackState.get());
    // The strike lands on the event, not on entry. Raising it by hand spares the test from playing
    // the clip.
    e->atsm->TriggerAttack();
    EXPECT_FLOAT_EQ(hp - PlayerHP(*player), c.hpLoss * attack) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(mp - PlayerMP(*player), c.mpLoss * attack) << static_cast<int>(c.type);
    EXPECT_EQ(PlayerKnockedBack(*player), c.knocked) << static_cast<int>(c.type);
    engine::Destroy(player);
    engine::Destroy(&e->gameObject());
    // The frame lets the destroyed pair go before the next case puts a new pair in the same
    // places, where a leftover player could take the strike.
    eng().RunFrame();
  }
}

TEST_F(StatesTest, WankMeleeLaunchesAHomingProjectileAtThePlayer) {
  MakePlayer({3, 0});
  auto* e = MakeEnemy<Enemy3>({0, 0}, EnemyType::wankEnemy);
  e->meleeAttackState->stateData = WithProjectile<D_MeleeAttack>("enemy_orb", 2.0f);
  eng().RunFrame();
  e->stateMachine->ChangeState(e->meleeAttackState.get());
  e->meleeAttackState->PhysicsUpdate();
  e->atsm->TriggerAttack();
  ASSERT_TRUE(e->meleeAttackState->projecileScipt);
  Projectile& shot = *e->meleeAttackState->projecileScipt;
  EXPECT_EQ(shot.enemyType, EnemyType::wankEnemy);
  // The angle is the plain offset from enemy to player, neither normalised nor shortened by a
  // sprite's width as the straight ranged shot is.
  EXPECT_EQ(shot.angle, glm::vec2(3, 0));
  EXPECT_EQ(shot.speed, 2.0f);
  EXPECT_EQ(shot.damage, e->stats->BaseAttribute.at(2).CurrentValue());
  EXPECT_EQ(shot.knockbackStrength, 5.0f);
}

TEST_F(StatesTest, RangedAttackPaysItsManaOnEntryEvenWhenNothingIsFired) {
  MakePlayer({40, 0});
  auto* e = MakeEnemy<Enemy2>({0, 0}, EnemyType::meleeEnemy);
  eng().RunFrame();
  const float cost = e->stats->BaseAttribute.at(12).CurrentValue();
  ASSERT_GT(cost, 0);
  const float mp = MP(*e);
  e->stateMachine->ChangeState(e->rangeAttackState.get());
  // The cost is taken by ChangeState itself, before any update or event: 50 MP with a cost of 10
  // is 40 here already.
  EXPECT_FLOAT_EQ(MP(*e), mp - cost);
  e->rangeAttackState->LogicUpdate();
  e->atsm->TriggerAttack();
  EXPECT_FALSE(e->rangeAttackState->projectile) << "a melee kind fires nothing";
}

TEST_F(StatesTest, RangedAttackFiresAStraightShotCorrectedByTheCastersWidth) {
  MakePlayer({4, 2});
  auto* e = MakeEnemy<Enemy2>({0, 0}, EnemyType::rangeEnemy);
  e->rangeAttackState->stateData = WithProjectile<D_RangeAttackState>("enemy_bolt", 1.5f);
  eng().RunFrame();
  e->stateMachine->ChangeState(e->rangeAttackState.get());
  e->rangeAttackState->LogicUpdate();
  e->atsm->TriggerAttack();
  ASSERT_TRUE(e->rangeAttackState->projecileScipt);
  const float w = e->GetComponent<engine::SpriteRenderer>()->bounds().size.x;
  // Half the caster's own width comes off x only: a caster 1 wide aims at (3.5, 2). The charge
  // uses the player's width instead.
  EXPECT_NEAR(e->rangeAttackState->angleShoot.x, 4 - w / 2, 1e-4f);
  EXPECT_NEAR(e->rangeAttackState->angleShoot.y, 2, 1e-4f);
  // Ranged damage comes from attribute 7, whereas the melee strike and its projectile use
  // attribute 2.
  EXPECT_EQ(e->rangeAttackState->projecileScipt->damage, e->stats->BaseAttribute.at(7).CurrentValue());
}

TEST_F(StatesTest, WankRangedAttackCallsLightningOntoThePlayer) {
  MakePlayer({4, 2});
  auto* e = MakeEnemy<Enemy3>({0, 0}, EnemyType::wankEnemy);
  e->rangeWankState->stateData = WithProjectile<D_RangeAttackState>("enemy_lightning", 1);
  eng().RunFrame();
  e->stateMachine->ChangeState(e->rangeWankState.get());
  e->rangeWankState->LogicUpdate();
  e->atsm->TriggerAttack();
  ASSERT_TRUE(e->rangeWankState->lightningProjectile);
  // The lightning appears at the player's position instead of travelling there from the caster.
  EXPECT_EQ(glm::vec2(e->rangeWankState->lightningProjectile->transform().position()), glm::vec2(4, 2));
}

TEST_F(StatesTest, AttackEntryRestartsTheCooldownAndWeaknessWindowFollowsTheEvents) {
  MakePlayer({40, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  eng().RunFrame();
  e->stateMachine->ChangeState(e->meleeAttackState.get());
  // attTime is a point in game time, not a duration: entering at 3 s with a cooldown of 2 s gives
  // 5. No frame runs in between, so both sides use the same clock value.
  EXPECT_FLOAT_EQ(e->attTime, engine::Time::time() + e->stats->BaseAttribute.at(6).CurrentValue());
  e->atsm->OnWeaknessPoint();
  EXPECT_TRUE(e->stats->isWeakness);
  e->atsm->OffWeaknessPoint();
  EXPECT_FALSE(e->stats->isWeakness);
  e->atsm->FinishAttack();
  EXPECT_TRUE(e->meleeAttackState->isAnimationFinished);
}

TEST_F(StatesTest, DeadEnemyVanishesAfterItsTimeAndLeavesItsObject) {
  MakePlayer({40, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  auto dead = std::make_shared<D_DeadState>();
  dead->disappearTime = 0;
  e->deathState->stateData = dead;
  e->deadObj = "enemy_hit_spark";
  engine::GameObject* canvas = e->CanvasObj.get();
  eng().RunFrame();
  e->stats->BaseAttribute.at(0).Decrease(1e6f);
  // The update is called directly, so the checks see the result of a single dead update with no
  // frame run after the damage.
  e->deathState->LogicUpdate();
  EXPECT_FALSE(e->gameObject().activeSelf()) << "disappearTime 0 vanishes on the first dead frame";
  EXPECT_FALSE(e->CombatObj->activeSelf());
  EXPECT_NEAR(e->transform().eulerAngles().z, 90.0f, 1e-3f);
  EXPECT_NEAR(canvas->transform().eulerAngles().z, 90.0f, 1e-3f);
  bool dropped = false;
  // The drop is looked for by name among the scene's objects, since the test holds no pointer to
  // it.
  for (engine::GameObject* go : eng().scene().AllObjects()) dropped |= go->name() == "enemy_hit_spark";
  EXPECT_TRUE(dropped);
}

TEST_F(StatesTest, DodgeHopsAwayFromTheFacingAndAZeroAngleStandsStill) {
  MakePlayer({40, 0});
  auto* e = MakeEnemy<Enemy2>({0, 0}, EnemyType::rangeEnemy);
  auto dodge = std::make_shared<D_DodgeState>();
  dodge->dodgeAngle = {3, 4};
  dodge->dodgeSpeed = 10;
  e->dodgeState->stateData = dodge;
  eng().RunFrame();
  e->stateMachine->ChangeState(e->dodgeState.get());
  // The angle (3, 4) has length 5, so it is normalised to (0.6, 0.8) and scaled by 10 to (6, 8).
  // The x part is then turned against the facing of +1.
  EXPECT_NEAR(Velocity(*e).x, -6, 1e-4f);
  EXPECT_NEAR(Velocity(*e).y, 8, 1e-4f);
  auto still = std::make_shared<D_DodgeState>(*dodge);
  still->dodgeAngle = {0, 0};
  e->dodgeState->stateData = still;
  e->stateMachine->ChangeState(e->dodgeState.get());
  // Dividing a zero angle by its length would give NaN. The speed is still 10 in the copied
  // record, so only the angle makes the enemy stand.
  EXPECT_EQ(Velocity(*e), glm::vec2(0, 0));
}

TEST_F(StatesTest, PatrolKinds) {
  MakePlayer({40, 0});
  auto* e = MakeEnemy<Fed<Enemy6>>({0, 0});
  eng().RunFrame();
  const float s = Speed(*e);
  e->stateMachine->ChangeState(e->moveState.get());
  e->Movement()->SetVelocity(glm::vec2(0.0f));  // what an idle or alert state leaves behind
  // Vertical: only y moves and only the vertical facing turns at a wall.
  e->moveState->moveType = 1;
  e->feed.wallY = true;
  // The horizontal wall is reported as well, to show that a vertical patrol ignores it.
  e->feed.wallX = true;
  e->moveState->LogicUpdate();
  EXPECT_NEAR(Velocity(*e).x, 0, 1e-5f);
  // The velocity is set before the turn, so it still points up although the facing is already -1.
  // The new facing shows in the velocity one update later.
  EXPECT_NEAR(Velocity(*e).y, s, 1e-5f);
  EXPECT_EQ(e->Movement()->FaceingDirectionY, -1);
  EXPECT_EQ(e->Movement()->FaceingDirection, 1);
  // Diagonal: both move and either probe turns both facings.
  e->moveState->moveType = 2;
  e->feed.wallY = false;
  e->moveState->LogicUpdate();
  // Again the facings from before this update count, +1 in x and -1 in y, and both flip afterwards
  // although only wallX is still fed.
  EXPECT_NEAR(Velocity(*e).x, s, 1e-5f);
  EXPECT_NEAR(Velocity(*e).y, -s, 1e-5f);
  EXPECT_EQ(e->Movement()->FaceingDirectionY, 1);
  EXPECT_EQ(e->Movement()->FaceingDirection, -1);
}

TEST_F(StatesTest, LookAroundTurnsOnItsScheduleThenReportsDone) {
  MakePlayer({40, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  eng().RunFrame();
  e->stateMachine->ChangeState(e->lookForPlayerState.get());
  LookForPlayerState& look = *e->lookForPlayerState;
  const float t0 = look.startTime;
  std::vector<float> turnsAt;
  float allTurnsAt = -1, leftAt = -1;
  int facing = e->Movement()->FaceingDirection;
  // 200 frames are about 3.3 s, well past the expected 2.25 s, so a state that never leaves ends
  // the loop and fails the checks instead of hanging.
  for (int frame = 0; frame < 200 && leftAt < 0; ++frame) {
    eng().RunFrame();
    if (e->Movement()->FaceingDirection != facing) {
      turnsAt.push_back(engine::Time::time() - t0);
      facing = e->Movement()->FaceingDirection;
    }
    if (look.isAllTurnDone && allTurnsAt < 0) allTurnsAt = engine::Time::time() - t0;
    if (e->stateMachine->currentState != &look) leftAt = engine::Time::time() - t0;
  }
  ASSERT_EQ(turnsAt.size(), 2u);
  // Each interval counts from the frame of the previous turn, so frames add a little to each.
  EXPECT_NEAR(turnsAt[0], 0.75f, 0.04f);
  EXPECT_NEAR(turnsAt[1], 1.5f, 0.06f);
  // Exact equality is fair because both times are taken after the same frame: the flag rises
  // together with the last turn.
  EXPECT_EQ(allTurnsAt, turnsAt[1]);
  // The charger waits one more interval after its last turn before it patrols again.
  EXPECT_NEAR(leftAt, 2.25f, 0.08f);
  EXPECT_EQ(e->stateMachine->currentState, e->moveState.get());
}

}  // namespace
