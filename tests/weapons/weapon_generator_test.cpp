// Building a weapon from its data: components reused, added and removed by exact kind.
#include "weapons/weapon_generator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_library.h"
#include "engine/object/api.h"
#include "engine/object/templates.h"
#include "support/engine_fixture.h"
#include "weapons/action_hit_box.h"
#include "weapons/damage.h"
#include "weapons/weapon_component_kinds.h"

namespace {

// Weapon components of the test's own kinds, counting how often the generator initialises them.
struct Counting : WeaponComponent {
  // Goes up once per Init call, which lets a test tell a reused component that was initialised
  // again from one that was left alone.
  int inits = 0;
  void Init() override {
    WeaponComponent::Init();
    ++inits;
  }
};
// Empty types are enough, since kinds are told apart by exact type and not by behaviour.
struct TestLunge : Counting {};
struct TestSprite : Counting {};
// A subclass of a real kind: it must not pass for a Damage.
struct LoudDamage : Damage {};

// A record naming any component kind.
class NamingData : public ComponentData {
 public:
  // kind_ has to be filled before the call, which copies it into the dependency name. The member
  // initialiser guarantees that, and a virtual call made in this constructor body reaches this
  // class's override.
  explicit NamingData(std::string kind) : kind_(std::move(kind)) { SetComponentDepedency(); }
  void SetComponentDepedency() override { componentDependecny = kind_; }
  bool Read(const nlohmann::json&, std::string_view, engine::json::UnknownKeys) override { return true; }

 private:
  std::string kind_;
};

// Sets up a weapon object with a "Base" child that carries the animator. Tests put components on
// the object, build from an asset made by Asset(), and compare what is left through
// KindsOnWeapon().
class WeaponGeneratorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Names are resolved through this registry, so a kind left out here would be reported as
    // unknown, as "Laser" is below.
    RegisterWeaponComponentKinds();
    RegisterWeaponComponentKind<TestLunge>("TestLunge");
    RegisterWeaponComponentKind<TestSprite>("TestSprite");
    controller_ = std::make_shared<engine::AnimatorController>();
    controller_->name = "generator_test";
    weaponObject_ = engine::CreateGameObject("PrimaryWeapon");
    engine::GameObject* base = engine::CreateGameObject("Base", &weaponObject_->transform());
    base->AddComponent<engine::Animator>();
    base->AddComponent<AnimationEventHandler>();
    weapon_ = weaponObject_->AddComponent<Weapon>();
  }

  // The asset is put together directly and never passes the JSON checks, which lets tests use
  // repeated kinds, unknown kinds or damage without a hit box.
  std::shared_ptr<const WeaponDataSO> Asset(const std::vector<std::string>& kinds, int attacks = 3) {
    auto data = std::make_shared<WeaponDataSO>();
    data->AnimationController = controller_;
    data->NumberOfAttacks = attacks;
    for (const std::string& k : kinds) data->ComponentData.push_back(std::make_unique<NamingData>(k));
    return data;
  }

  WeaponGenerator* Generator() {
    // Added on first use, so a test can place components on the weapon before the generator
    // exists. Later calls return the same one.
    if (!generator_) generator_ = weaponObject_->AddComponent<WeaponGenerator>();
    return generator_;
  }

  // The kind id of each weapon component on the object, in component order ("?" for an unregistered type).
  std::vector<std::string> KindsOnWeapon() const {
    std::vector<std::string> out;
    for (WeaponComponent* c : weaponObject_->GetComponents<WeaponComponent>()) {
      std::string kind = "?";
      // The lookup result is tested before it is dereferenced, as a name may not be registered.
      // Comparing with typeid(*c) demands the exact type, so a LoudDamage stays "?" instead of
      // passing for "Damage".
      for (const char* k : {"ActionHitBox", "Damage", "KnockBack", "PoiseDamage", "TestLunge", "TestSprite"})
        if (WeaponComponentKindType(k) && *WeaponComponentKindType(k) == typeid(*c)) kind = k;
      out.push_back(kind);
    }
    return out;
  }

  std::shared_ptr<engine::AnimatorController> controller_;
  engine::GameObject* weaponObject_ = nullptr;
  Weapon* weapon_ = nullptr;
  WeaponGenerator* generator_ = nullptr;
};

TEST_F(WeaponGeneratorTest, ReusesWhatItCanAddsWhatIsMissingRemovesTheRest) {
  auto* box = weaponObject_->AddComponent<ActionHitBox>();
  auto* damage = weaponObject_->AddComponent<Damage>();
  auto* lunge = weaponObject_->AddComponent<TestLunge>();
  auto* sprite = weaponObject_->AddComponent<TestSprite>();
  // The asset lists the lunge before the damage, the reverse of their order on the object. Reused
  // components are not moved, so the object keeps its order while componentAddToWeapon follows the
  // asset: the lunge is third on the object but at index 1 in that list.
  Generator()->GenerateWeapon(Asset({"ActionHitBox", "TestLunge", "Damage"}));
  eng().RunFrame();  // removal takes effect at the end of the frame

  EXPECT_EQ(KindsOnWeapon(), (std::vector<std::string>{"ActionHitBox", "Damage", "TestLunge"}));
  EXPECT_EQ(weaponObject_->GetComponent<ActionHitBox>(), box);
  EXPECT_EQ(weaponObject_->GetComponent<Damage>(), damage);
  EXPECT_EQ(weaponObject_->GetComponent<TestLunge>(), lunge);
  // One Init although a frame has run since: an explicit build before the first frame is not
  // followed by a second, automatic one.
  EXPECT_EQ(lunge->inits, 1);
  EXPECT_EQ(weaponObject_->GetComponent<TestSprite>(), nullptr);
  (void)sprite;
  ASSERT_EQ(Generator()->componentAddToWeapon.size(), 3u);
  EXPECT_EQ(Generator()->componentAddToWeapon[1], lunge) << "kept in the data list's order";
}

TEST_F(WeaponGeneratorTest, ASubclassDoesNotCountAsItsBaseKind) {
  weaponObject_->AddComponent<LoudDamage>();
  Generator()->GenerateWeapon(Asset({"ActionHitBox", "Damage"}));
  eng().RunFrame();
  // A surviving LoudDamage would show up as "?", so this list proves both that it was removed and
  // that a plain Damage was added.
  EXPECT_EQ(KindsOnWeapon(), (std::vector<std::string>{"ActionHitBox", "Damage"}));
}

TEST_F(WeaponGeneratorTest, AKindNamedTwiceIsBuiltOnce) {
  // The repeat is separated from its first mention by another kind, so comparing neighbours would
  // not catch it.
  Generator()->GenerateWeapon(Asset({"TestLunge", "TestSprite", "TestLunge"}));
  eng().RunFrame();
  EXPECT_EQ(KindsOnWeapon(), (std::vector<std::string>{"TestLunge", "TestSprite"}));
  EXPECT_EQ(weaponObject_->GetComponent<TestLunge>()->inits, 1);
}

TEST_F(WeaponGeneratorTest, BuildingTheSameAssetAgainOnlyInitialisesAgain) {
  auto asset = Asset({"TestLunge", "TestSprite"});
  Generator()->GenerateWeapon(asset);
  eng().RunFrame();
  auto* lunge = weaponObject_->GetComponent<TestLunge>();
  auto* sprite = weaponObject_->GetComponent<TestSprite>();
  // A non-zero counter makes the reset visible: building again must set it back to 0 even when no
  // component changes.
  weapon_->SetCurrentAttackCounter(2);
  Generator()->GenerateWeapon(asset);
  eng().RunFrame();
  // Equal pointers rule out a remove-and-add, which would give the same kinds but lose the
  // components' state.
  EXPECT_EQ(weaponObject_->GetComponent<TestLunge>(), lunge);
  EXPECT_EQ(weaponObject_->GetComponent<TestSprite>(), sprite);
  EXPECT_EQ(lunge->inits, 2);
  EXPECT_EQ(sprite->inits, 2);
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 0);
}

TEST_F(WeaponGeneratorTest, AnEmptyListRemovesEveryWeaponComponent) {
  Generator()->GenerateWeapon(Asset({"ActionHitBox", "Damage", "TestSprite"}));
  eng().RunFrame();
  weapon_->SetCurrentAttackCounter(1);
  // An empty list is a valid asset that asks for no components. It differs from a null asset,
  // which leaves the weapon untouched.
  Generator()->GenerateWeapon(Asset({}));
  eng().RunFrame();
  EXPECT_TRUE(KindsOnWeapon().empty());
  EXPECT_EQ(weapon_->CurrentAttackCounter(), 0);
  EXPECT_NE(weaponObject_->GetComponent<Weapon>(), nullptr) << "the weapon itself stays";
}

TEST_F(WeaponGeneratorTest, BeforeItsFirstFrameItBuildsItsFirstChoiceAndInstallsTheController) {
  // Only the data is set and GenerateWeapon is not called; running the frame has to trigger the
  // build.
  Generator()->data = Asset({"TestLunge"});
  eng().RunFrame();
  EXPECT_EQ(KindsOnWeapon(), (std::vector<std::string>{"TestLunge"}));
  EXPECT_TRUE(weapon_->isAttack);
  EXPECT_EQ(weapon_->Data, Generator()->data);
  EXPECT_EQ(weaponObject_->transform().Find("Base")->gameObject().GetComponent<engine::Animator>()->controller(),
            controller_);
}

TEST_F(WeaponGeneratorTest, AnUnknownKindIsReportedAndTheRestIsBuilt) {
  engine::LogCapture log;
  // The unknown kind comes first, so the build has to carry on past it to reach TestLunge.
  Generator()->GenerateWeapon(Asset({"Laser", "TestLunge"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "WeaponGenerator on 'PrimaryWeapon': no weapon component kind \"Laser\" is registered"));
  // No frame is needed before this check: additions show at once, and only removals wait for the
  // end of the frame.
  EXPECT_EQ(KindsOnWeapon(), (std::vector<std::string>{"TestLunge"}));
}

}  // namespace

namespace {

// Uses the bare engine fixture, because this case needs neither an asset nor the "Base" child with
// its animator.
class WeaponGeneratorNoDataTest : public testing_support::EngineTest {};

TEST_F(WeaponGeneratorNoDataTest, NoAssetIsReportedAndChangesNothing) {
  RegisterWeaponComponentKinds();
  engine::GameObject* object = engine::CreateGameObject("PrimaryWeapon");
  auto* weapon = object->AddComponent<Weapon>();
  auto* box = object->AddComponent<ActionHitBox>();
  auto* generator = object->AddComponent<WeaponGenerator>();
  engine::LogCapture log;
  eng().RunFrame();  // its first build has no asset
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "WeaponGenerator on 'PrimaryWeapon' was given no weapon data; the weapon stays as it is"));
  // The hit box must be the same object as before. Had the missing asset been treated as an empty
  // list, it would be gone after this frame.
  EXPECT_EQ(object->GetComponent<ActionHitBox>(), box);
  EXPECT_EQ(weapon->Data, nullptr);
  (void)generator;
}

}  // namespace
