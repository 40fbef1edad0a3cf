// The floating numbers a player reads in a fight: what the player loses and what the enemies lose in colours of
// their own, mana in a colour that reads on a dark floor, and regeneration ticks that pop no "+N".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/damage_receiver.h"
#include "engine/object/api.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

class FloatingNumbers : public testing_support::EngineTest {
 protected:
  static DamageReceiver* Receiver(engine::GameObject& go) { return go.GetComponentInChildren<DamageReceiver>(true); }
  static glm::vec4 LastColour(DamageReceiver& r) {
    engine::GameObject* number = r.lastNumber();
    engine::Text* label = number ? number->GetComponentInChildren<engine::Text>(true) : nullptr;
    return label ? label->color : glm::vec4(-1.0f);
  }
  // Brightness as the eye weighs it, 0..1.
  static float Luma(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

TEST_F(FloatingNumbers, DamageTakenAndDamageDealtReadApartAndManaReadsOnTheDark) {
  engine::GameObject* player = engine::Instantiate("Player", {0.0f, 0.0f, 0.0f});
  engine::GameObject* enemy = engine::Instantiate("enemy_drainer", {6.0f, 0.0f, 0.0f});
  ASSERT_TRUE(player && enemy);
  eng().RunFrame();
  DamageReceiver* mine = Receiver(*player);
  DamageReceiver* theirs = Receiver(*enemy);
  ASSERT_TRUE(mine && theirs);

  mine->DecreaseAttribute(5.0f, attr::kBase, attr::kHP);
  const glm::vec4 taken = LastColour(*mine);
  theirs->DecreaseAttribute(5.0f, attr::kBase, attr::kHP);
  const glm::vec4 dealt = LastColour(*theirs);
  EXPECT_GT(glm::length(glm::vec3(taken) - glm::vec3(dealt)), 0.5f) << "the two kinds of hit look alike";

  mine->DecreaseAttribute(3.0f, attr::kBase, attr::kMP);
  // Pure blue (luma 0.07) vanishes on the dungeon's dark floor.
  EXPECT_GT(Luma(LastColour(*mine)), 0.4f);
}

TEST_F(FloatingNumbers, RegenerationTicksShowNoNumberButAHealStill) {
  engine::Instantiate("Player", {0.0f, 0.0f, 0.0f});  // a scene that is not the hub: regeneration runs
  engine::GameObject* enemy = engine::Instantiate("enemy_charger", {6.0f, 0.0f, 0.0f});
  ASSERT_NE(enemy, nullptr);
  eng().RunFrame();
  DamageReceiver* receiver = Receiver(*enemy);
  ASSERT_NE(receiver, nullptr);
  BaseStats& stats = *receiver->baseStats;
  CoreStats& hp = stats.Attribute(attr::kBase, attr::kHP);
  CoreStats& regen = stats.Attribute(attr::kBase, attr::kHPRegen);
  regen.MaxValue = regen.currentValue = 6.0f;
  hp.currentValue = hp.MaxValue - 20.0f;
  const float before = hp.CurrentValue();
  eng().RunFrames(static_cast<int>(receiver->refTime * 60.0f) + 5);
  EXPECT_GT(hp.CurrentValue(), before) << "the tick itself still heals";
  EXPECT_EQ(receiver->lastNumber(), nullptr);

  receiver->IncreaseAttribute(4.0f, attr::kBase, attr::kHP);  // a potion or a healer's spell
  EXPECT_NE(receiver->lastNumber(), nullptr);
}

}  // namespace
