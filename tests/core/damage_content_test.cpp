// The damage receiver: the damage pipeline's numbers, texts and colours, healing, regeneration, the attribute
// edits of pickups and shops; knockback timing, poise, death drops.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/audio/audio.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;
// Compared with label colours by exact equality, so a tinted or faded label would not match.
const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class DamageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The position is away from the origin, so tests can tell a number or drop placed relative to
    // the entity from one left at (0, 0).
    e = core_test::SpawnTestEntity(glm::vec2(2, 3));
  }
  /// The labels of the floating numbers under the canvas, oldest first.
  std::vector<engine::Text*> Numbers() const {
    std::vector<engine::Text*> out;
    for (std::size_t i = 0; i < e.canvas->transform().childCount(); ++i) {
      engine::GameObject& go = e.canvas->transform().GetChild(i)->gameObject();
      // Destroyed numbers can still be listed as children; the alive() check leaves them out.
      if (go.alive() && go.name() == "DamageNumber") out.push_back(go.GetComponentInChildren<engine::Text>(true));
    }
    return out;
  }
  std::string LastText() const {
    // The placeholder avoids calling back() on an empty list and makes a missing number show up as
    // a readable mismatch.
    auto n = Numbers();
    return n.empty() ? "<none>" : n.back()->text();
  }
  // Counts the hits recorded so far in the whole test, so a caller that loops has to compare with
  // an earlier reading.
  int HitSounds() { return eng().service<engine::Audio>().recorder()->Count("hit"); }
  core_test::TestEntity e;
};

TEST_F(DamageTest, HitOnHealthIsReducedByDefenceAndShowsTheDamage) {
  struct Row {
    // The loss is the hit minus 0.75 × defence, never below 0. For defence 4 and hit 10 that is 10
    // - 3 = 7. The text shows the loss rounded to a whole number, so 12.6 reads "-13".
    float defence, hit, wantLoss;
    std::string wantText;
  };
  const std::vector<Row> rows = {
      {20, 10, 0, "-0"},                                                  // 0.75 × 20 exceeds the hit
      {4, 10, 7, "-7"},   {0, 12.6f, 12.6f, "-13"}, {10, 7.5f, 0, "-0"},  // exactly absorbed: damage 0, not negative
      {2, 4, 2.5f, "-3"},                                                 // 2.5 rounds away from zero
  };
  for (const Row& row : rows) {
    // Health goes back to 100 for each row, so every loss is measured from the same start and no
    // row reaches zero health.
    e.Base(attr::kHP).ChangeCurrent(100);
    e.Base(attr::kDefence).ChangeCurrent(row.defence);
    // Sounds and particles of earlier rows still count, so the checks below look for exactly one
    // more of each.
    const int sounds = HitSounds();
    const int particles = core_test::CountNamed("HitParticles");
    e.damage->DecreaseAttribute(row.hit, 0, 0);
    EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 100 - row.wantLoss) << row.defence << " vs " << row.hit;
    EXPECT_EQ(LastText(), row.wantText) << row.defence << " vs " << row.hit;
    EXPECT_EQ(Numbers().back()->color, kRed);
    EXPECT_EQ(HitSounds(), sounds + 1);
    EXPECT_EQ(core_test::CountNamed("HitParticles"), particles + 1);
  }
}

TEST_F(DamageTest, FloatingNumberSitsAtTheOffsetUnderTheCanvasWhichHidesAfterItsTime) {
  // Hidden beforehand, so the later activeSelf() check proves that the hit itself switches the
  // canvas on.
  e.canvas->SetActive(false);
  eng().RunFrames(1);
  e.damage->DecreaseAttribute(5, 0, 0);
  engine::GameObject* number = e.damage->lastNumber();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->transform().parent(), &e.canvas->transform());
  EXPECT_NEAR(number->transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(number->transform().position().y, 4.0f, 1e-4f) << "entity y 3 + offset 1";
  EXPECT_TRUE(e.canvas->activeSelf());
  const float shownAt = engine::Time::time();
  // The canvas must stay visible for at least 0.95 s. The five frames after the loop are the
  // leeway within which it has to go dark.
  while (engine::Time::time() < shownAt + 0.95f) {
    eng().RunFrames(1);
    ASSERT_TRUE(e.canvas->activeSelf()) << "hidden early at " << engine::Time::time() - shownAt;
  }
  eng().RunFrames(5);
  EXPECT_FALSE(e.canvas->activeSelf());
}

TEST_F(DamageTest, CanvasStaysUprightWhenTheEntityTurns) {
  // Turning the entity turns its children with it; the logic step that follows is what sets the
  // canvas straight again.
  e.movement->Filp();
  e.core->LogicUpdate();
  const glm::quat q = e.canvas->transform().rotation();
  // q and -q describe the same rotation, so the absolute value is compared: |w| = 1 means no
  // rotation at all.
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
}

TEST_F(DamageTest, HealingShowsPlusInGreenOrBlueAndNothingWhenFullOrForNothing) {
  e.damage->IncreaseAttribute(10, 0, 0);
  EXPECT_TRUE(Numbers().empty()) << "a heal on full HP shows nothing";
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 100);

  // Health is now below its maximum, so a missing number can only come from the amount being 0.
  e.Base(attr::kHP).ChangeCurrent(50);
  e.damage->IncreaseAttribute(0, 0, 0);
  EXPECT_TRUE(Numbers().empty()) << "a heal of 0 (no regeneration) shows no number, not a white \"0\"";
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 50);

  e.damage->IncreaseAttribute(12, 0, 0);
  EXPECT_EQ(LastText(), "+12");
  EXPECT_EQ(Numbers().back()->color, kGreen);
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 62);

  e.Base(attr::kMP).ChangeCurrent(10);
  // 10 + 80 is cut to the maximum of 50, but the label shows the 80 asked for and not the 40
  // gained.
  e.damage->IncreaseAttribute(80, 0, 1);
  EXPECT_EQ(LastText(), "+80");
  EXPECT_EQ(Numbers().back()->color, kBlue);
  EXPECT_FLOAT_EQ(e.Base(attr::kMP).CurrentValue(), 50) << "clamped at the maximum";
  EXPECT_EQ(HitSounds(), 0) << "healing makes no hit sound";
}

TEST_F(DamageTest, ManaLossIsBlueAndAtZeroKeepsTheTemplateText) {
  e.Base(attr::kMP).ChangeCurrent(20);
  // Mana loses the full amount, 20 - 7 = 13; the result is not reduced by defence.
  e.damage->DecreaseAttribute(7, 0, 1);
  EXPECT_EQ(LastText(), "-7");
  EXPECT_EQ(Numbers().back()->color, kBlue);
  EXPECT_FLOAT_EQ(e.Base(attr::kMP).CurrentValue(), 13);

  e.Base(attr::kMP).ChangeCurrent(0);
  e.damage->DecreaseAttribute(10, 0, 1);
  // With no mana left to lose, the label stays "0" rather than "-10", yet the number and the sound
  // still appear.
  EXPECT_EQ(LastText(), "0");
  EXPECT_EQ(Numbers().back()->color, kBlue);
  EXPECT_FLOAT_EQ(e.Base(attr::kMP).CurrentValue(), 0);
  EXPECT_EQ(HitSounds(), 2);
}

TEST_F(DamageTest, OtherListsChangeSilentlyAndUnknownSelectorsDoNothing) {
  // The arguments are amount, list and index. List 0 is the base attributes, 1 the buffs and 2 the
  // items, so this takes 3 from poise (10 to 7) and the next line adds 5 gold.
  e.damage->DecreaseAttribute(3, 1, 0);
  e.damage->IncreaseAttribute(5, 2, 7);
  // 3, -1 and 7 name no list, so these three calls must change nothing and must not fail.
  e.damage->DecreaseAttribute(3, 3, 0);
  e.damage->IncreaseAttribute(3, -1, 0);
  e.damage->IncreaseMaxAttribute(3, 7, 0);
  EXPECT_FLOAT_EQ(e.Buff(attr::kPoise).CurrentValue(), 7);
  EXPECT_FLOAT_EQ(e.Item(attr::kGold).CurrentValue(), 5);
  EXPECT_TRUE(Numbers().empty());
  EXPECT_EQ(HitSounds(), 0);

  // Another BaseAttribute index: the number (template text) and sound, then a plain decrease.
  e.damage->DecreaseAttribute(4, 0, 2);
  // 10 - 4 = 6: attack takes the plain amount, while the number and the sound come from the list
  // being 0.
  EXPECT_FLOAT_EQ(e.Base(attr::kAttack).CurrentValue(), 6);
  EXPECT_EQ(LastText(), "0");
  EXPECT_EQ(HitSounds(), 1);
}

TEST_F(DamageTest, AttributeEditsOfPickupsAndShops) {
  CoreStats& gold = e.Item(attr::kGold);
  // Raises the maximum along with the amount; the later checks on MaxValue start from this 30.
  gold.ChangeCurrentAndMax(30);
  EXPECT_TRUE(e.damage->IsItem(7, 30)) << "paying everything is allowed";
  EXPECT_FLOAT_EQ(gold.CurrentValue(), 0);
  gold.ChangeCurrent(20);
  // One more than the 20 held: the payment is refused as a whole and nothing is deducted.
  EXPECT_FALSE(e.damage->IsItem(7, 21));
  EXPECT_FLOAT_EQ(gold.CurrentValue(), 20);

  e.Base(attr::kHP).ChangeCurrent(40);
  EXPECT_TRUE(e.damage->CurrentEqualMaxAtt(0)) << "true while NOT full";
  e.damage->IncreaseAttributeCurrToMax(0, 0);
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 100);
  EXPECT_FALSE(e.damage->CurrentEqualMaxAtt(0));

  // Both values move by the same 10: the maximum from 30 to 40, the amount from 20 to 30. The
  // decrease below undoes exactly that.
  e.damage->IncreaseCurrAndMaxAttribute(10, 2, 7);
  EXPECT_FLOAT_EQ(gold.MaxValue, 40);
  EXPECT_FLOAT_EQ(gold.CurrentValue(), 30);
  e.damage->DecreaseCurrAndMaxAttribute(10, 2, 7);
  EXPECT_FLOAT_EQ(gold.MaxValue, 30);
  EXPECT_FLOAT_EQ(gold.CurrentValue(), 20);
  // Sets the amount instead of adding to it, and a negative value is stored as it is, without a
  // clamp at 0.
  e.damage->ChangeAttributeCurrent(-4, 2, 7);
  EXPECT_FLOAT_EQ(gold.CurrentValue(), -4);
  e.damage->ChangeAttributeCurrentAndMax(9, 2, 7);
  EXPECT_FLOAT_EQ(gold.MaxValue, 9);
  EXPECT_FLOAT_EQ(gold.CurrentValue(), 9);
  // Only the limit moves, from 9 to 10, so the amount stays at 9.
  e.damage->IncreaseMaxAttribute(1, 2, 7);
  EXPECT_FLOAT_EQ(gold.MaxValue, 10);
  EXPECT_FLOAT_EQ(gold.CurrentValue(), 9);
}

TEST_F(DamageTest, EmptyingAnAttributeNeedsAWeakPoint) {
  int poiseBroken = 0;
  e.Buff(attr::kPoise).OnCurrentValueZero.Add([&] { ++poiseBroken; });
  // isWeakness is still off here, so poise keeps its 10 and no event is raised.
  e.damage->DecreaseAttributeCurrToMax(1, 0);
  EXPECT_FLOAT_EQ(e.Buff(attr::kPoise).CurrentValue(), 10);
  e.stats->isWeakness = true;
  // Despite its name the call empties the attribute: 10 goes to 0 and the zero event fires once.
  e.damage->DecreaseAttributeCurrToMax(1, 0);
  EXPECT_FLOAT_EQ(e.Buff(attr::kPoise).CurrentValue(), 0);
  EXPECT_EQ(poiseBroken, 1);
}

TEST_F(DamageTest, EveryHitAtZeroHealthRaisesTheZeroEventAgain) {
  int zero = 0;
  e.Base(attr::kHP).OnCurrentValueZero.Add([&] { ++zero; });
  // 150 exceeds the 100 health, so this hit reaches zero. The next one finds health already at 0
  // and must still raise the event, so a listener has to cope with repeated calls.
  e.damage->DecreaseAttribute(150, 0, 0);
  e.damage->DecreaseAttribute(1, 0, 0);
  EXPECT_EQ(zero, 2);
}

/// Calls the receiver from a frame callback, as a weapon hit does.
class Hitter : public engine::Component {
 public:
  engine::Ref<DamageReceiver> target;
  int attNum = 0;
  int calls = 0;

 protected:
  void Update() override {
    // Counted before the hit, so a frame whose hit fails is still counted.
    ++calls;
    target->DecreaseAttribute(1, 0, attNum);
  }
};

TEST_F(DamageTest, IndexPastTheEndFailsOnlyThatOperation) {
  auto* hitter = engine::CreateGameObject("hitter")->AddComponent<Hitter>();
  hitter->target = e.damage;
  // Far past the end of the base attributes, so each frame's hit fails.
  hitter->attNum = 40;
  engine::LogCapture log;
  eng().RunFrames(3);
  EXPECT_EQ(hitter->calls, 3) << "the game goes on";
  // One error per frame: the failure neither disables the component nor is reported just once.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
  EXPECT_NE(log.Texts(LogLevel::Error).at(0).find("BaseAttribute of 'Stats' has no entry 40"), std::string::npos)
      << log.Texts(LogLevel::Error).at(0);
  EXPECT_EQ(e.controller->frames, 3) << "other components still run";
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 100);
}

TEST_F(DamageTest, PoiseDamageLowersPoiseAndBreaksIt) {
  int broken = 0;
  e.Buff(attr::kPoise).OnCurrentValueZero.Add([&] { ++broken; });
  // 10 - 4 = 6 leaves poise standing. The next 20 is more than what is left, so poise stops at 0
  // and the event fires for the first time.
  e.poise->DamagePoise(4);
  EXPECT_FLOAT_EQ(e.Buff(attr::kPoise).CurrentValue(), 6);
  e.poise->DamagePoise(20);
  EXPECT_FLOAT_EQ(e.Buff(attr::kPoise).CurrentValue(), 0);
  EXPECT_EQ(broken, 1);
}

// ------------------------------------------------------------------------------------------------ regeneration

class RegenerationTest : public DamageTest {
 protected:
  // Takes the entity as a parameter because the hub test prepares one of its own. Both attributes
  // start below their maximum, so a tick has room to show.
  void Prepare(core_test::TestEntity& x) {
    x.Base(attr::kHP).ChangeCurrent(50);
    x.Base(attr::kMP).ChangeCurrent(10);
    x.Base(attr::kHPRegen).ChangeCurrent(5);  // HP per tick
    x.Base(attr::kMPRegen).ChangeCurrent(3);  // MP per tick
  }
};

TEST_F(RegenerationTest, TicksEveryRefTimeManaFirst) {
  Prepare(e);
  // The first tick comes with the first frame, without waiting for refTime: 50 + 5 and 10 + 3.
  eng().RunFrames(1);
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 55);
  EXPECT_FLOAT_EQ(e.Base(attr::kMP).CurrentValue(), 13);
  const auto numbers = Numbers();
  // Numbers() lists the oldest first, so the order of the two labels shows that mana is handled
  // before health.
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0]->text(), "+3");
  EXPECT_EQ(numbers[0]->color, kBlue);
  EXPECT_EQ(numbers[1]->text(), "+5");
  EXPECT_EQ(numbers[1]->color, kGreen);

  // Each tick is due refTime after the frame of the previous one.
  float previous = engine::Time::time();
  const float first = previous;
  int ticks = 0;
  float lastHp = 55;
  // Ticks fall due about 2 s and 4 s after the first one; 4.5 s therefore holds two of them and
  // ends well before a third.
  while (engine::Time::time() < first + 4.5f) {
    eng().RunFrames(1);
    // A tick is recognised by the change in health, which works because 55, 60 and 65 stay below
    // the maximum.
    if (e.Base(attr::kHP).CurrentValue() != lastHp) {
      ++ticks;
      lastHp = e.Base(attr::kHP).CurrentValue();
      const float gap = engine::Time::time() - previous;
      EXPECT_GE(gap, 2.0f - 1e-4f);
      // A tick can only happen on a frame, so it may come up to one frame of 1/60 s late, plus a
      // little rounding.
      EXPECT_LT(gap, 2.0f + 1.0f / 60.0f + 1e-3f);
      previous = engine::Time::time();
    }
  }
  EXPECT_EQ(ticks, 2) << "one tick per refTime (2 s)";
}

TEST_F(RegenerationTest, FullAttributeTickShowsNothing) {
  // The rates are set but health and mana are left full, so the tick is due and still has nothing
  // to add.
  e.Base(attr::kHPRegen).ChangeCurrent(5);
  e.Base(attr::kMPRegen).ChangeCurrent(3);
  eng().RunFrames(1);
  EXPECT_TRUE(Numbers().empty());
}

TEST_F(RegenerationTest, NeverAtZeroHealth) {
  Prepare(e);
  e.Base(attr::kHP).ChangeCurrent(0);
  // At 60 frames per second this is 2.5 s, longer than one refTime, so a tick would have been due.
  eng().RunFrames(150);
  EXPECT_FLOAT_EQ(e.Base(attr::kHP).CurrentValue(), 0) << "no revival";
  EXPECT_FLOAT_EQ(e.Base(attr::kMP).CurrentValue(), 10) << "and no mana either";
}

TEST_F(RegenerationTest, NeverInTheHub) {
  // The scene is registered with an empty builder; regeneration is held back by the scene being
  // "Home", not by anything placed in it.
  engine::SceneRegistry::Register("Home", [](engine::Scene&) {});
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  // Spawned after the load, so this entity belongs to the hub scene, unlike the one from SetUp.
  core_test::TestEntity hub = core_test::SpawnTestEntity();
  Prepare(hub);
  eng().RunFrames(150);
  EXPECT_FLOAT_EQ(hub.Base(attr::kHP).CurrentValue(), 50);
  EXPECT_FLOAT_EQ(hub.Base(attr::kMP).CurrentValue(), 10);
}

// --------------------------------------------------------------------------------------------------- knockback

TEST_F(DamageTest, SecondKnockBackRestartsTheLockButKeepsTheFirstPush) {
  eng().RunFrames(1);
  // The direction (3, 4) is normalized to (0.6, 0.8) and scaled by 5, which gives (3, 4); the
  // final -1 mirrors x, hence (-3, 4).
  e.knockBack->KnockBack(glm::vec2(3, 4), 5, -1);
  const float start = e.knockBack->knockBackStartTime;
  const glm::vec2 first = e.body->velocity();
  EXPECT_NEAR(first.x, -3, 1e-4f);
  EXPECT_NEAR(first.y, 4, 1e-4f);
  EXPECT_FALSE(e.movement->CanSetVelocity);

  while (engine::Time::time() < start + 0.099f) eng().RunFrames(1);
  // Comes about 0.1 s into the lock. If it reached the body, x would jump from -3 to 50.
  e.knockBack->KnockBack(glm::vec2(1, 0), 50, 1);
  e.movement->SetVelocity(glm::vec2(9, 9));  // a state's request during the lock
  EXPECT_NEAR(e.body->velocity().x, -3, 1e-3f) << "the second push cannot change the velocity";

  // Negative means that the body has not stopped yet; if it never does, the lower bound below
  // fails.
  float stoppedAt = -1;
  // The 0.6 s limit keeps the loop from running forever when the lock is never released.
  while (engine::Time::time() < start + 0.6f && stoppedAt < 0) {
    eng().RunFrames(1);
    if (glm::length(e.body->velocity()) < 1e-4f)
      stoppedAt = engine::Time::time() - start;
    else
      EXPECT_NEAR(e.body->velocity().x, -3, 1e-3f) << "still drifting with the first push";
  }
  // The lock runs 0.2 s from the latest push, so a restart at 0.1 s ends it at 0.3 s; without the
  // restart the body would stop near 0.2 s.
  EXPECT_GE(stoppedAt, 0.3f - 1e-4f) << "the lock was restarted by the second push";
  EXPECT_LT(stoppedAt, 0.3f + 1.0f / 60.0f + 1e-3f);
  EXPECT_TRUE(e.movement->CanSetVelocity);
  EXPECT_FALSE(e.knockBack->isKnockBackActive);
}

// ------------------------------------------------------------------------------------------------------- death

TEST_F(DamageTest, GoldPilesFollowTheFloorCarriedByTheDyingEntity) {
  struct Row {
    // The limits are probed from both sides: 0 gives the small pile and -1 does not, 50 adds the
    // medium one and 49.9 does not, and 100 is still too low for the large one, which 120 gives.
    float floor;
    int small, medium, large;
  };
  const std::vector<Row> rows = {{120, 1, 1, 1},   {100, 1, 1, 0}, {50, 1, 1, 0},
                                 {49.9f, 1, 0, 0}, {0, 1, 0, 0},   {-1, 0, 0, 0}};
  for (const Row& row : rows) {
    // A new entity for each row, because the previous one is at zero health and has been
    // destroyed.
    core_test::TestEntity x = core_test::SpawnTestEntity(glm::vec2(5, 5));
    // At 0 no items drop, which leaves only the gold to count.
    x.death->DropRange = 0;
    x.Item(attr::kFloor).ChangeCurrent(row.floor);
    // Piles from earlier rows may still lie in the scene, so only the difference is checked.
    const int before[3] = {core_test::CountNamed("TestGold0"), core_test::CountNamed("TestGold1"),
                           core_test::CountNamed("TestGold2")};
    x.damage->DecreaseAttribute(500, 0, 0);  // the zero event runs the drop
    EXPECT_EQ(core_test::CountNamed("TestGold0") - before[0], row.small) << "floor " << row.floor;
    EXPECT_EQ(core_test::CountNamed("TestGold1") - before[1], row.medium) << "floor " << row.floor;
    EXPECT_EQ(core_test::CountNamed("TestGold2") - before[2], row.large) << "floor " << row.floor;
    engine::Destroy(x.root);
  }
}

TEST_F(DamageTest, DropsArePlacedAroundTheDeathObject) {
  e.death->DropRange = 1;
  // High enough for all three gold piles, so every position below has an object to check.
  e.Item(attr::kFloor).ChangeCurrent(200);
  e.death->Die();
  auto at = [](const std::string& name) {
    for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
      if (go->alive() && go->name() == name) return glm::vec2(go->transform().position());
    // Far from any expected position, so a drop that was never created fails the comparison.
    return glm::vec2(-999);
  };
  // The first item lies on the entity at (2, 3), and the others go up in steps of 0.4. The gold
  // piles lie 0.4 to the left, to the right and below.
  EXPECT_EQ(at("TestItem0"), glm::vec2(2, 3));
  EXPECT_NEAR(at("TestItem1").y, 3.4f, 1e-5f);
  EXPECT_NEAR(at("TestItem2").y, 3.8f, 1e-5f);
  EXPECT_EQ(at("TestItem2").x, 2.0f);
  EXPECT_NEAR(at("TestGold0").x, 1.6f, 1e-5f);
  EXPECT_NEAR(at("TestGold1").x, 2.4f, 1e-5f);
  EXPECT_NEAR(at("TestGold2").y, 2.6f, 1e-5f);
  EXPECT_TRUE(e.root->alive()) << "Die does not remove the entity";
}

TEST_F(DamageTest, ItemDropChance) {
  e.death->DropRange = 0;
  // A drop is decided by chance, so a single call would prove little; twenty without an item show
  // that 0 excludes them.
  for (int i = 0; i < 20; ++i) e.death->Die();
  EXPECT_EQ(
      core_test::CountNamed("TestItem0") + core_test::CountNamed("TestItem1") + core_test::CountNamed("TestItem2"), 0);
  e.death->DropRange = 1;
  for (int i = 0; i < 20; ++i) e.death->Die();
  // At 1 each template drops exactly once per call, so twenty calls leave twenty of each.
  for (const char* item : core_test::kItemTemplates) EXPECT_EQ(core_test::CountNamed(item), 20) << item;
}

TEST_F(DamageTest, DisabledDeathDropsNothingAndAShortGoldListCostsOnlyTheMissingPile) {
  e.death->SetEnabled(false);
  // Health reaches zero and the event is raised, but the disabled component must not act on it.
  e.damage->DecreaseAttribute(500, 0, 0);
  EXPECT_EQ(core_test::CountNamed("TestGold0"), 0);

  e.death->SetEnabled(true);
  // Keeps only the small pile, while floor 60 also asks for the medium one, at index 1.
  e.death->moneyPre.resize(1);
  e.Item(attr::kFloor).ChangeCurrent(60);
  engine::LogCapture log;
  // Health is already 0 from the first hit, so one more point of damage is enough to raise the
  // zero event again.
  e.damage->DecreaseAttribute(1, 0, 0);
  EXPECT_EQ(core_test::CountNamed("TestGold0"), 1);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"Death on 'Death' has no gold pile 1 (moneyPre holds 1)"});
  EXPECT_EQ(core_test::CountNamed("HitParticles"), 2) << "the rest of the hit still happened";
}

}  // namespace
