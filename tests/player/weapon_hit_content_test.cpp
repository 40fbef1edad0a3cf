// A hit: the box mirrors with the facing read at the hit; damage, knockback and poise come from the wielder's
// attributes and run in the order they subscribed; life steal heals once per hit that found anything.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/interfaces.h"
#include "core/movement.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "player/player.h"
#include "shell/death_att.h"
#include "support/engine_fixture.h"
#include "weapons/action_hit_box.h"
#include "weapons/weapon.h"
#include "weapons/weapon_generator.h"
#include "player/wielder_fixture.h"

namespace {

constexpr int kTargetLayer = 11;

/// Records every call a hit makes on it, in order.
class Target : public engine::Component, public IDamageable, public IKnockBackAble, public IPoiseDamageable {
 public:
  std::vector<std::string> calls;
  void DecreaseAttribute(float amount, int attType, int attNum) override {
    calls.push_back(fmt::format("damage {} {} {}", amount, attType, attNum));
  }
  void KnockBack(glm::vec2 angle, float strengh, int direction) override {
    calls.push_back(fmt::format("knockback ({}, {}) {} {}", angle.x, angle.y, strengh, direction));
  }
  void DamagePoise(float amount) override { calls.push_back(fmt::format("poise {}", amount)); }
  void IncreaseAttribute(float, int, int) override {}
  void IncreaseMaxAttribute(float, int, int) override {}
  void IncreaseAttributeCurrToMax(int, int) override {}
  void DecreaseAttributeCurrToMax(int, int) override {}
  void IncreaseCurrAndMaxAttribute(float, int, int) override {}
  void DecreaseCurrAndMaxAttribute(float, int, int) override {}
  void ChangeAttributeCurrent(float, int, int) override {}
  bool CurrentEqualMaxAtt(int) override { return false; }
  bool IsItem(int, float) override { return false; }
  void ChangeAttributeCurrentAndMax(float, int, int) override {}
};

class HitTest : public weapons_test::WielderTest {
 protected:
  void SetUp() override {
    WielderTest::SetUp();
    stats_->Attribute(attr::kBase, attr::kAttack).ChangeCurrentAndMax(7.0f);             // attack
    stats_->Attribute(attr::kBase, attr::kKnockBackStrength).ChangeCurrentAndMax(3.0f);  // knockback strength
    stats_->Attribute(attr::kBuff, attr::kStunStrength).ChangeCurrentAndMax(2.0f);       // stun strength
  }

  // A two-attack weapon whose hit box is 1 x 1 centred (1, 0) from the weapon, with the effects in `effects` order.
  void Arm(const std::vector<std::string>& effects) {
    auto data = std::make_shared<WeaponDataSO>();
    data->AnimationController = weapon_->Data->AnimationController;
    data->NumberOfAttacks = 2;
    data->audioClip = {weapon_->Data->audioClip[0], weapon_->Data->audioClip[0]};
    auto box = std::make_unique<ActionHitBoxData>();
    box->DetectableLayers = 1 << kTargetLayer;
    box->InitializeAttackData(2);
    for (auto& a : box->AttackData()) a.Hitbox = {0.5f, -0.5f, 1.0f, 1.0f};
    data->ComponentData.push_back(std::move(box));
    for (const std::string& e : effects) {
      if (e == "Damage") {
        auto d = std::make_unique<DamageData>();
        d->InitializeAttackData(2);
        d->AttackData()[0].Amount = 999;  // carried, never read
        data->ComponentData.push_back(std::move(d));
      } else if (e == "KnockBack") {
        auto k = std::make_unique<KnockBackData>();
        k->InitializeAttackData(2);
        k->AttackData()[0].Angle = {1, 0};
        k->AttackData()[1].Angle = {1, 1};
        data->ComponentData.push_back(std::move(k));
      } else {
        auto p = std::make_unique<PoiseDamageData>();
        p->InitializeAttackData(2);
        data->ComponentData.push_back(std::move(p));
      }
    }
    weapon_->GetComponent<WeaponGenerator>()->GenerateWeapon(data);
    eng().RunFrame();  // new components start
  }

  Target* TargetAt(glm::vec2 position, const char* name = "target") {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->SetLayer(kTargetLayer);
    go->transform().SetPosition(glm::vec3(position, 0.0f));
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    return go->AddComponent<Target>();
  }

  glm::vec2 WeaponAt() const { return glm::vec2(weapon_->transform().position()); }
  void Hit() { weapon_->EventHandler->AttackActionTrigger(); }
};

TEST_F(HitTest, TheBoxMirrorsWithTheFacingReadAtTheHit) {
  Arm({"Damage"});
  Target* right = TargetAt(WeaponAt() + glm::vec2(1.0f, 0.0f), "right");
  const glm::vec2 weaponWhenRight = WeaponAt();
  Target* left = TargetAt(weaponWhenRight + glm::vec2(-1.0f, 0.0f), "left");

  weapon_->Enter();
  Hit();
  EXPECT_EQ(right->calls.size(), 1u);
  EXPECT_TRUE(left->calls.empty());

  // Turning during the wind-up flips the box of the coming hit (around the weapon, which turns with the body).
  right->calls.clear();
  weapon_->Enter();
  Move().Filp();
  left->gameObject().transform().SetPosition(glm::vec3(WeaponAt() + glm::vec2(-1.0f, 0.0f), 0.0f));
  Hit();
  EXPECT_TRUE(right->calls.empty());
  EXPECT_EQ(left->calls.size(), 1u);
}

TEST_F(HitTest, EffectsUseTheWieldersAttributesInTheOrderTheySubscribed) {
  Arm({"Damage", "KnockBack", "PoiseDamage"});
  Target* t = TargetAt(WeaponAt() + glm::vec2(1.0f, 0.0f));
  weapon_->Enter();
  Hit();
  EXPECT_EQ(t->calls, (std::vector<std::string>{"damage 7 0 0", "knockback (1, 0) 3 1", "poise 2"}));

  // The next attack of the combo has its own angle; the strength stays the wielder's.
  t->calls.clear();
  weapon_->Exit();
  stats_->Attribute(attr::kBase, attr::kAttack).ChangeCurrent(11.0f);
  weapon_->Enter();
  Hit();
  EXPECT_EQ(t->calls, (std::vector<std::string>{"damage 11 0 0", "knockback (1, 1) 3 1", "poise 2"}));
}

TEST_F(HitTest, EffectsAddedAfreshRunInTheOrderOfTheDataList) {
  Arm({});  // reused effects keep their old subscriptions, so start from none
  Arm({"PoiseDamage", "KnockBack", "Damage"});
  Target* t = TargetAt(WeaponAt() + glm::vec2(1.0f, 0.0f));
  weapon_->Enter();
  Hit();
  EXPECT_EQ(t->calls, (std::vector<std::string>{"poise 2", "knockback (1, 0) 3 1", "damage 7 0 0"}));
}

TEST_F(HitTest, ATargetWithTwoCollidersInTheBoxIsHitTwice) {
  Arm({"Damage", "KnockBack", "PoiseDamage"});
  Target* t = TargetAt(WeaponAt() + glm::vec2(1.0f, 0.2f));
  t->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
  weapon_->Enter();
  Hit();
  EXPECT_EQ(t->calls.size(), 6u);
  EXPECT_EQ(t->calls[0], "damage 7 0 0");
  EXPECT_EQ(t->calls[1], "damage 7 0 0");
}

TEST_F(HitTest, LifeStealHealsOncePerHitThatFoundSomething) {
  Arm({"Damage"});
  CoreStats& hp = stats_->Attribute(attr::kBase, attr::kHP);
  hp.ChangeCurrent(hp.MaxValue - 5.0f);
  const float before = hp.CurrentValue();
  Target* a = TargetAt(WeaponAt() + glm::vec2(0.8f, 0.2f), "a");
  Target* b = TargetAt(WeaponAt() + glm::vec2(1.2f, -0.2f), "b");
  weapon_->Enter();

  Hit();  // no life steal
  EXPECT_FLOAT_EQ(hp.CurrentValue(), before);

  stats_->Attribute(attr::kBuff, attr::kLifeSteal).ChangeCurrentAndMax(1.0f);
  Hit();
  EXPECT_EQ(a->calls.size(), 2u);
  EXPECT_EQ(b->calls.size(), 2u);
  EXPECT_FLOAT_EQ(hp.CurrentValue(), before + 1.0f) << "two targets, one heal";

  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  Hit();  // a whiff heals nothing
  EXPECT_FLOAT_EQ(hp.CurrentValue(), before + 1.0f);
}

TEST_F(HitTest, ARemovedHitBoxNoLongerHits) {
  Arm({"Damage"});
  Target* t = TargetAt(WeaponAt() + glm::vec2(1.0f, 0.0f));
  weapon_->Enter();
  auto noParts = std::make_shared<WeaponDataSO>();
  noParts->AnimationController = weapon_->Data->AnimationController;
  noParts->audioClip = weapon_->Data->audioClip;
  weapon_->GetComponent<WeaponGenerator>()->GenerateWeapon(noParts);
  Hit();  // in the same frame: the removed components are still there but no longer act
  EXPECT_TRUE(t->calls.empty());
  eng().RunFrame();
  Hit();
  EXPECT_TRUE(t->calls.empty());
}

}  // namespace
