// Each weapon set in the training yard, headless: switched with its key, swung at a dummy through the real
// attack animations and their events, then its skill used the way the player uses it.
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "player/player.h"
#include "support/engine_fixture.h"
#include "weapons/action_hit_box.h"
#include "weapons/skill.h"
#include "weapons/weapon.h"
#include "weapons/weapon_generator.h"

namespace {

// Plays one scenario for each of five weapon sets in the training scene. SetUp loads the scene and
// finds the player and a dummy; the test then presses a number key, checks that both weapon slots
// hold that choice, plays three scripted attack presses and finally sends the skill's down and up
// operations. Hits, lowest health, top speed and flags are gathered frame by frame, because such
// effects may be over by the end, and are judged after each loop. The steps build on one another,
// so their order matters.
struct WeaponSet {
  int key;  // 1 .. 5
  const char* attack;
  const char* skill;
};

class WeaponSetsTest : public testing_support::EngineTest, public testing::WithParamInterface<WeaponSet> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so the body can use
    // the pointers found here without testing them.
    ASSERT_TRUE(eng().LoadSceneNow("training"));
    playerObject = engine::FindWithTag("Player");
    ASSERT_NE(playerObject, nullptr);
    player = playerObject->GetComponent<Player>();
    // The dummy nearest to the right of the player's start.
    for (engine::GameObject* go : eng().scene().AllObjects())
      if (go->name() == "TrainingDummy" && go->transform().position().x > 0 &&
          (!dummy || go->transform().position().x < dummy->transform().position().x))
        dummy = go;
    ASSERT_NE(dummy, nullptr);
    eng().RunFrame();
    dummyStats = dummy->GetComponentInChildren<Core>()->GetCoreComponent<BaseStats>();
  }

  void Play(const std::shared_ptr<engine::InputScript>& script) { engine::Input::service().Play(script); }
  // Puts the player to the left of the dummy at the dummy's own height: with the dummy at x = 6, a
  // gap of 1.1 gives x = 4.9.
  void StandBeside(float gap) {
    const glm::vec3 post = dummy->transform().position();
    playerObject->GetComponent<engine::Rigidbody2D>()->SetPosition({post.x - gap, post.y});
  }
  glm::vec2 Velocity() const { return playerObject->GetComponent<engine::Rigidbody2D>()->velocity(); }
  float DummyHp() const { return dummyStats->Attribute(attr::kBase, attr::kHP).CurrentValue(); }

  engine::GameObject* playerObject = nullptr;
  Player* player = nullptr;
  engine::GameObject* dummy = nullptr;
  BaseStats* dummyStats = nullptr;
};

TEST_P(WeaponSetsTest, TheSetSwingsAtADummyAndItsSkillWorks) {
  const WeaponSet set = GetParam();
  // Capturing starts before the weapon switch, so the two log checks at the end cover the whole
  // run.
  engine::LogCapture log;
  Weapon* attack = player->primaryWeapon.get();
  Weapon* skill = player->skillWeapon.get();
  auto script = std::make_shared<engine::InputScript>();
  // SDL's digit key codes follow one another, so SDLK_0 + 3 is SDLK_3.
  script->At(0).Tap(SDLK_0 + set.key, 2);
  Play(script);
  eng().RunFrames(4);
  // The key's number is also the choice asked of both generators. With the wrong weapon in hand
  // the later results would mean nothing, so the test stops here.
  ASSERT_EQ(attack->Data, attack->GetComponent<WeaponGenerator>()->Choice(set.key)) << set.attack;
  ASSERT_EQ(skill->Data, skill->GetComponent<WeaponGenerator>()->Choice(set.key)) << set.skill;

  // Three presses of the attack key, each held half a second: charged weapons strike on the release.
  StandBeside(1.1f);
  int hits = 0, highestCounter = 0;
  attack->GetComponent<ActionHitBox>()->OnDetectedCollider2D.Add([&](const auto&) { ++hits; });
  attack->OnEnter.Add([&] { highestCounter = std::max(highestCounter, attack->CurrentAttackCounter()); });
  script = std::make_shared<engine::InputScript>();
  // The key goes down at frames 0, 60 and 120 and up at 30, 90 and 150. The loop of 220 frames
  // below leaves 70 after the last release for the final strike to finish.
  for (int i = 0; i < 3; ++i) script->At(i * 60).KeyDown(SDLK_j).At(i * 60 + 30).KeyUp(SDLK_j);
  Play(script);
  // The baseline is the maximum, while lowest starts from the present health. The dummy can
  // refill, so only a minimum taken every frame is sure to show the damage.
  const float before = dummyStats->Attribute(attr::kBase, attr::kHP).MaxValue;
  float lowest = DummyHp(), fastest = 0.0f;
  bool held = false, drawn = false;
  for (int frame = 0; frame < 220; ++frame) {
    eng().RunFrame();
    lowest = std::min(lowest, DummyHp());
    fastest = std::max(fastest, std::abs(Velocity().x));
    held = held || attack->anim->GetBool("hold");
    const auto* sprite = attack->WeaponSpriteObject->GetComponent<engine::SpriteRenderer>();
    // rfind from position 0 can match only at the very start, so this asks whether the name begins
    // with the prefix. A renderer may have no sprite, hence the test before it.
    drawn = drawn || (sprite->sprite() && sprite->sprite()->name.rfind("wpn_", 0) == 0);
  }
  EXPECT_GT(hits, 0) << set.attack;
  EXPECT_LT(lowest, before) << set.attack << " hurts the dummy";
  // A true isAttack is read here as the sign that the weapon is done attacking, the reverse of
  // what its name suggests.
  EXPECT_TRUE(attack->isAttack) << set.attack << " finished its attacks";
  if (std::string(set.attack) != "sword") {
    EXPECT_TRUE(drawn) << set.attack << " draws its weapon";
  }
  if (std::string(set.attack) == "spear") {
    EXPECT_GT(fastest, 2.0f) << "the spear lunges";
  }
  if (std::string(set.attack) == "hammer") {
    EXPECT_TRUE(held) << "the hammer waits while held";
  }
  if (std::string(set.attack) == "dagger") {
    // The counter starts at 0, so the fourth cut is number 3.
    EXPECT_EQ(highestCounter, 3) << "the dagger's combo has four cuts";
  }

  // The skill, through the on-screen button (mana and cooldown as a player pays them).
  eng().RunFrames(60);
  // The attacks may have moved the player, as the spear's lunge does, so the distance is set
  // afresh for the skill.
  StandBeside(1.6f);
  // Waits at most 300 frames and goes on either way, which leaves the knockedOut check below to
  // report a guard that never opened.
  if (std::string(set.skill) == "hammer_skill")  // the dummy's guard must be open for a weak-point strike
    for (int i = 0; i < 300 && !dummyStats->isWeakness; ++i) eng().RunFrame();
  if (std::string(set.skill) == "dagger_skill") {
    script = std::make_shared<engine::InputScript>();
    // The direction key is down two frames before the skill begins and stays down until frame 40,
    // so the dash has a direction to follow.
    script->At(0).KeyDown(SDLK_d).At(40).KeyUp(SDLK_d);
    Play(script);
    eng().RunFrames(2);
  }
  const float hpBefore = DummyHp();
  // The cast drops the fraction: mana of 57.8 is remembered as 57, and the cost must bring it
  // below 57 to count.
  const int mana =
      static_cast<int>(player->damageReceiver->baseStats->Attribute(attr::kBase, attr::kMP).CurrentValue());
  playerObject->SendOperation("OnprimarySkillInputDown");
  eng().RunFrames(std::string(set.skill) == "sword_skill" ? 40 : 1);  // the sword's wave charges while held
  playerObject->SendOperation("OnprimarySkillInputUp");
  int knockedOut = 0;  // a weak-point strike takes the dummy's whole health (it fills up again at once)
  // Subscribed only now, so knockouts during the attack phase are not counted. The event catches a
  // knockout that DummyHp() would miss, since health is full again by the end of the frame.
  dummyStats->Attribute(attr::kBase, attr::kHP).OnCurrentValueZero.Add([&] { ++knockedOut; });
  bool lifeSteal = false, tinted = false;
  float hpAfter = hpBefore, dash = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {
    eng().RunFrame();
    // Once true the flag stays true, so an effect that ends within the 90 frames is still noticed.
    lifeSteal =
        lifeSteal || player->damageReceiver->baseStats->Attribute(attr::kBuff, attr::kLifeSteal).CurrentValue() == 1.0f;
    tinted =
        tinted || attack->WeaponSpriteObject->GetComponent<engine::SpriteRenderer>()->color() == glm::vec4(1, 0, 0, 1);
    hpAfter = std::min(hpAfter, DummyHp());
    dash = std::max(dash, std::abs(Velocity().x));
  }
  EXPECT_LT(player->damageReceiver->baseStats->Attribute(attr::kBase, attr::kMP).CurrentValue(),
            static_cast<float>(mana))
      << "the skill costs mana";
  EXPECT_TRUE(skill->isAttack) << set.skill << " finished";
  const std::string s = set.skill;
  if (s == "sword_skill" || s == "staff_skill") {
    EXPECT_LT(hpAfter, hpBefore) << s << "'s projectile hits the dummy";
  }
  if (s == "spear_skill") {
    EXPECT_TRUE(lifeSteal) << "the spear's skill steals life";
    EXPECT_TRUE(tinted) << "and the spear glows red meanwhile";
  }
  if (s == "hammer_skill") {
    EXPECT_EQ(knockedOut, 1) << "the hammer's skill strikes the open guard";
  }
  if (s == "dagger_skill") {
    EXPECT_GT(dash, 10.0f) << "the dagger dashes along the stick";
  }
  // front() is evaluated only when the expectation fails, which is just when the list has an
  // entry.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
}

// The last argument names each instance after its attack, so those strings must differ from one
// another and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FiveSets, WeaponSetsTest,
                         testing::Values(WeaponSet{1, "sword", "sword_skill"}, WeaponSet{2, "spear", "spear_skill"},
                                         WeaponSet{3, "hammer", "hammer_skill"}, WeaponSet{4, "dagger", "dagger_skill"},
                                         WeaponSet{5, "staff", "staff_skill"}),
                         [](const testing::TestParamInfo<WeaponSet>& info) { return std::string(info.param.attack); });

}  // namespace
