// The attack cycle: animation events drive the attack, the combo counter advances and resets.
#include "weapons/weapon.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_library.h"
#include "engine/object/api.h"
#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "support/engine_fixture.h"

namespace {

// Plays a weapon's swing frame by frame in a small scene and checks what it raises and counts. The
// clip's events reach the relay on the child object, and its finish makes the weapon on the parent
// raise OnExit and move its counter on. Each test calls Build first, since the pointers are null
// until then. Before Attack, a test also calls CountExits and runs one frame, so that the start-up
// OnExit is not taken for the attack's end.
class WeaponTest : public testing_support::EngineTest {
 protected:
  // A weapon whose attack clip marks the hit at 0.05 s and ends at 0.1 s, with a 0.5 s combo window.
  void Build(int attacks) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "test_swing";
    clip->loop = false;
    clip->emptyLength = 0.1f;
    clip->events = {{0.05f, "AttackActionTrigger", {}}, {0.1f, "AnimationFinishTrigger", {}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "test_weapon";
    controller->parameters = {{"active", engine::ParameterType::Bool, 0}, {"counter", engine::ParameterType::Int, 0}};
    // The two states form a loop driven by "active": true leads into the swing from any state,
    // false leads from the swing back to rest.
    controller->states = {
        {"rest", nullptr, 1.0f, {}},
        {"swing", clip, 1.0f, {{"rest", {{"active", engine::AnimatorCondition::Mode::IsFalse, 0}}, {}, false}}}};
    controller->anyState = {{"swing", {{"active", engine::AnimatorCondition::Mode::IsTrue, 0}}, {}, false}};

    auto data = std::make_shared<WeaponDataSO>();
    data->AnimationController = controller;
    data->NumberOfAttacks = attacks;
    // Each attack gets its own sound name, so a test can tell from the recorder which index was
    // played.
    for (int i = 0; i < attacks; ++i) data->audioClip.push_back(engine::synth::Swing("swing_" + std::to_string(i)));

    object_ = engine::CreateGameObject("PrimaryWeapon");
    engine::GameObject* base = engine::CreateGameObject("Base", &object_->transform());
    animator_ = base->AddComponent<engine::Animator>(controller);
    relay_ = base->AddComponent<AnimationEventHandler>();
    object_->AddComponent<engine::AudioSource>();
    weapon_ = object_->AddComponent<Weapon>();
    weapon_->attackCounterResetCooldown = 0.5f;
    weapon_->attackCounterResetTimer->duration = 0.5f;  // the weapon made its timer on creation
    weapon_->setData(data);
  }

  // One attack from Enter to the animation's finish; returns the counter the attack used.
  int Attack() {
    // Read before Enter, because the finish of the attack moves the counter on.
    const int used = weapon_->CurrentAttackCounter();
    const int exitsBefore = exits_;
    weapon_->Enter();
    // The clip needs about 6 frames at 60 a second; the limit of 30 makes an attack that never
    // ends fail the check below instead of hanging.
    for (int i = 0; i < 30 && exits_ == exitsBefore; ++i) eng().RunFrame();
    EXPECT_EQ(exits_, exitsBefore + 1) << "the attack should end with its animation";
    eng().RunFrame();  // as in play: the wielder's state changes on the frame after, and the animator rests
    return used;
  }

  void CountExits() {
    weapon_->OnExit.Add([this] { ++exits_; });
  }

  engine::GameObject* object_ = nullptr;
  engine::Animator* animator_ = nullptr;
  AnimationEventHandler* relay_ = nullptr;
  Weapon* weapon_ = nullptr;
  int exits_ = 0;
};

TEST_F(WeaponTest, AnAttackRunsFromEnterThroughItsAnimationEventsToExit) {
  Build(3);
  CountExits();
  int hits = 0;
  relay_->OnAttackAcion.Add([&] { ++hits; });
  eng().RunFrame();
  EXPECT_EQ(exits_, 1) << "the weapon raises OnExit once before its first frame";

  std::vector<bool> isAttack;
  // Records the flag as listeners see it: Enter has already made it false when OnEnter is raised.
  weapon_->OnEnter.Add([&] { isAttack.push_back(weapon_->isAttack); });
  weapon_->Enter();
  EXPECT_TRUE(animator_->GetBool("active"));
  EXPECT_EQ(animator_->GetInteger("counter"), 0);
  eng().RunFrame();
  EXPECT_FALSE(weapon_->isAttack);
  // With the frame above this makes 11 frames, about 0.18 s, which is past both clip events.
  for (int i = 0; i < 10; ++i) eng().RunFrame();
  EXPECT_EQ(hits, 1);
  // One exit from start-up and one from this attack.
  EXPECT_EQ(exits_, 2);
  EXPECT_TRUE(weapon_->isAttack);
  EXPECT_FALSE(animator_->GetBool("active"));
  EXPECT_EQ(isAttack, std::vector<bool>{false});
  EXPECT_EQ(eng().service<engine::Audio>().recorder()->Count("swing_0"), 1);
}

TEST_F(WeaponTest, TheComboCountsUpWrapsAndResetsAfterItsWindow) {
  Build(3);
  CountExits();
  eng().RunFrame();
  std::vector<int> used;
  for (int i = 0; i < 4; ++i) used.push_back(Attack());
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 1);
  // The parameter keeps the index of the last attack, 0, while the weapon's own counter already
  // stands at 1 for the next.
  EXPECT_EQ(animator_->GetInteger("counter"), 0);

  // Within the window the combo goes on; after it, it starts over.
  eng().RunFrames(20);  // 0.33 s
  EXPECT_EQ(Attack(), 1);
  eng().RunFrames(40);  // 0.67 s
  // The attack at index 1 had moved the counter to 2, so 0 here comes from the elapsed window and
  // not from wrapping.
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 0);
  EXPECT_EQ(Attack(), 0);
}

TEST_F(WeaponTest, AOneAttackComboAlwaysUsesAttackZero) {
  Build(1);
  CountExits();
  eng().RunFrame();
  EXPECT_EQ(Attack(), 0);
  EXPECT_EQ(Attack(), 0);
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 0);
}

TEST_F(WeaponTest, TheCounterOnlyTakesValidAttackIndices) {
  Build(3);
  weapon_->SetCurrentAttackCounter(2);
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 2);
  // With 3 attacks the last index is 2; one past it falls back to 0 and is not clamped to 2.
  weapon_->SetCurrentAttackCounter(3);
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 0);
}

TEST_F(WeaponTest, TheHeldInputIsPassedOnOnlyWhenItChanges) {
  Build(3);
  std::vector<bool> seen;
  weapon_->OnCurrentInputChange.Add([&](bool held) { seen.push_back(held); });
  // The input starts as false, so this call changes nothing and is not passed on.
  weapon_->SetCurrentInput(false);
  weapon_->SetCurrentInput(true);
  weapon_->SetCurrentInput(true);
  weapon_->SetCurrentInput(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WeaponTest, ChargeLevelsCountUpFromTheirReset) {
  Build(1);
  int shows = 0;
  relay_->SkillShow.Add([&] { ++shows; });
  // Gives the reset something to clear: without the reset the level would end at 4, not 3. This
  // call still counts as one of the 4 shows.
  relay_->EnterSkillNum();
  relay_->RestSkillNum();
  for (int i = 0; i < 3; ++i) relay_->EnterSkillNum();
  EXPECT_EQ(relay_->SkillNum, 3);
  EXPECT_EQ(shows, 4);
  relay_->BoomTrigger();  // no listeners: nothing happens
}

TEST_F(WeaponTest, AnimationEventsReachTheRelayByName) {
  Build(1);
  std::vector<AttackPhases> phases;
  relay_->OnEnterAttackPhase.Add([&](AttackPhases p) { phases.push_back(p); });
  engine::GameObject& base = relay_->gameObject();
  // The operation is found by this exact string, and its number becomes the phase: 2 is Action, 0
  // is Anticipation.
  EXPECT_EQ(base.SendOperation("EnterAttackPhse", 2), 1);
  EXPECT_EQ(base.SendOperation("EnterAttackPhse", 0), 1);
  EXPECT_EQ(phases, (std::vector<AttackPhases>{AttackPhases::Action, AttackPhases::Anticipation}));
}

TEST_F(WeaponTest, ADisabledWeaponNoLongerHearsItsAnimation) {
  Build(3);
  CountExits();
  eng().RunFrame();
  weapon_->SetEnabled(false);
  // Calling the relay directly leaves the animator out, so only the link between relay and weapon
  // is tested.
  relay_->AnimationFinishTrigger();
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 0);
  weapon_->SetEnabled(true);
  relay_->AnimationFinishTrigger();
  // Exactly one more exit shows that enabling again restores the link once, not twice.
  EXPECT_EQ(exits_, 2);
}

}  // namespace
