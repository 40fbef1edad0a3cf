// Weapon data assets: what a sound asset holds, and the one clear error a bad asset gets.
#include "weapons/weapon_data_so.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_library.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "support/engine_fixture.h"
#include "weapons/so_weapon_data.h"
#include "weapons/weapon_sounds.h"

namespace {

// Covers weapon assets from JSON to typed records, plus the record classes on their own. SetUp
// registers the controller and the sound that Good() names, so parsing that asset depends on it
// having run. The reading test takes Good() as it is, while each rejection case spoils a fresh
// copy and expects null with a single logged error. The sword test goes through the asset loader
// instead, and the remaining tests build records by hand to pin merging, relabelling and derived
// fields without any JSON.
class WeaponDataTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The reader looks controllers up by name, so without this entry Good() would be refused just
    // as the "nope" case is.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "test_blade";
    engine::AnimationLibrary::AddController(controller);
    WeaponSounds::Register("test_swing", engine::synth::Swing("test_swing"));
  }

  // A sound two-attack weapon; each case below breaks one thing in it.
  static nlohmann::json Good() {
    // The lengths here depend on each other. Two attacks call for two sounds and two AttackData
    // entries per record, and each skill array needs maxSkillNum + 1 values: two for maxSkillNum
    // 1, one for maxSkillNum 0. The order of ComponentData matters too, because the rejection
    // cases reach records by index: 0 is the hit box, 1 the damage, 3 the skill and 4 the input
    // hold.
    return nlohmann::json::parse(R"({
      "AnimationController": "test_blade",
      "NumberOfAttacks": 2,
      "audioClip": ["test_swing", "test_swing"],
      "ComponentData": [
        { "kind": "ActionHitBoxData", "DetectableLayers": 2048,
          "AttackData": [ { "Hitbox": { "x": 0, "y": -0.5, "width": 2, "height": 1 } },
                          { "Hitbox": { "x": 0, "y": -1, "width": 3, "height": 2 } } ] },
        { "kind": "DamageData", "AttackData": [ { "Amount": 5 }, { "Amount": 7 } ] },
        { "kind": "KnockBackData", "AttackData": [ { "Angle": { "x": 1, "y": 0 } }, { "Angle": { "x": 1, "y": 1 } } ] },
        { "kind": "AttackSkillData", "drawnNum": 3,
          "AttackData": [ { "maxSkillNum": 1, "skillSpeed": [1, 2], "damage": [1, 2], "knockbackStrength": [1, 2] },
                          { "maxSkillNum": 0, "skillSpeed": [1], "damage": [1], "knockbackStrength": [1] } ] },
        { "kind": "InputHoldData" }
      ]
    })");
  }
};

TEST_F(WeaponDataTest, ReadsEveryKindWithItsFields) {
  engine::LogCapture log;
  auto data = WeaponDataSO::FromJson(Good(), "blade.json");
  // On failure the first log line is printed as the reason. The empty check comes first because
  // indexing an empty list would be undefined, and ASSERT stops the test before the null pointer
  // is used below.
  ASSERT_TRUE(data) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_EQ(data->NumberOfAttacks, 2);
  EXPECT_EQ(data->AnimationController->name, "test_blade");
  ASSERT_EQ(data->audioClip.size(), 2u);
  EXPECT_EQ(data->audioClip[0]->name(), "test_swing");

  const auto* box = data->GetData<ActionHitBoxData>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->DetectableLayers, 2048);
  // Index 1 shows that the second entry was read on its own: the widths are 2 and 3, so a repeat
  // of the first entry would give 2.
  EXPECT_FLOAT_EQ(box->AttackData()[1].Hitbox.width, 3.0f);
  EXPECT_FLOAT_EQ(data->GetData<KnockBackData>()->AttackData()[1].Angle.y, 1.0f);
  EXPECT_FLOAT_EQ(data->GetData<AttackSkillData>()->drawnNum, 3.0f);
  // Kinds come out in ComponentData order, under the component's name rather than the record's:
  // AttackSkillData is listed as "Skill".
  EXPECT_EQ(data->GetAllDependencies(),
            (std::vector<WeaponComponentKind>{"ActionHitBox", "Damage", "KnockBack", "Skill", "InputHold"}));
  // Asking for a record the asset lacks gives null and, as the next check shows, logs no error.
  EXPECT_EQ(data->GetData<PoiseDamageData>(), nullptr);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(WeaponDataTest, TheGameSwordLoads) {
  engine::LogCapture log;
  auto sword = WeaponDataSO::Load("sword");
  ASSERT_TRUE(sword) << (log.lines().empty() ? "" : log.lines()[0].text);
  // These values mirror the game's own sword asset, so a change to its combo length or its records
  // has to be matched here.
  EXPECT_EQ(sword->NumberOfAttacks, 3);
  EXPECT_EQ(sword->GetAllDependencies(),
            (std::vector<WeaponComponentKind>{"ActionHitBox", "Damage", "KnockBack", "PoiseDamage"}));
  // This compares pointers, not contents: a second load must hand back the very same object while
  // the first is still held.
  EXPECT_EQ(WeaponDataSO::Load("sword"), sword) << "assets are loaded once and shared";
}

TEST_F(WeaponDataTest, ABadAssetGetsOneErrorNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    std::string error;
  };
  // Most cases share this frame around the message. A wrong type inside a record is worded
  // differently, so the last case spells out its whole text.
  const std::string prefix = "Could not read blade.json: ";
  const std::string suffix = "; the weapon was not loaded";
  // Some edits have side effects that the expected text reflects. Erasing record 0 moves the
  // damage record from index 1 to 0, so its error says ComponentData[0]. The count 3000000000 is a
  // whole number in JSON but exceeds 2147483647, the largest 32-bit int, and is reported as not a
  // whole number. Assigning {1} to "damage" makes a one-element array, not the number 1.
  const std::vector<Case> cases = {
      {"unknown controller", [](auto& j) { j["AnimationController"] = "nope"; },
       prefix + "\"AnimationController\" names \"nope\", which no file in assets/anim defines" + suffix},
      {"no attacks", [](auto& j) { j["NumberOfAttacks"] = 0; },
       prefix + "\"NumberOfAttacks\" is 0; a weapon needs at least one attack" + suffix},
      {"attacks past any count", [](auto& j) { j["NumberOfAttacks"] = 3000000000LL; },
       prefix + "\"NumberOfAttacks\" is missing or not a whole number" + suffix},
      {"a sound short", [](auto& j) { j["audioClip"].erase(1); },
       prefix + "\"audioClip\" has 1 sounds; the combo has 2 attacks" + suffix},
      {"unknown sound", [](auto& j) { j["audioClip"][1] = "boing"; },
       prefix + "\"audioClip[1]\" names \"boing\", which is no known sound" + suffix},
      {"a sound outside the asset folder", [](auto& j) { j["audioClip"][1] = "../../outside.wav"; },
       prefix + "\"audioClip[1]\" names \"../../outside.wav\", which is no known sound" + suffix},
      {"attack data short", [](auto& j) { j["ComponentData"][1]["AttackData"].erase(1); },
       prefix + "\"ComponentData[1] (DamageData).AttackData\" has 1 entries; the combo has 2 attacks" + suffix},
      {"charge levels short", [](auto& j) { j["ComponentData"][3]["AttackData"][0]["damage"] = {1}; },
       prefix +
           "\"ComponentData[3] (AttackSkillData).AttackData[0].damage\" has 1 entries; maxSkillNum 1 needs 2 (one "
           "per charge level)" +
           suffix},
      {"unknown skill projectile", [](auto& j) { j["ComponentData"][3]["AttackData"][1]["ferfabSkill"] = "Nothing"; },
       prefix +
           "\"ComponentData[3] (AttackSkillData).AttackData[1].ferfabSkill\" names \"Nothing\", which is no "
           "object template" +
           suffix},
      {"damage without a hit box", [](auto& j) { j["ComponentData"].erase(0); },
       prefix +
           "\"ComponentData[0] (DamageData)\" needs an ActionHitBoxData record in the same weapon to find what "
           "it hits" +
           suffix},
      {"unknown kind", [](auto& j) { j["ComponentData"][4]["kind"] = "LaserData"; },
       prefix +
           "\"ComponentData[4].kind\" is \"LaserData\"; it is one of ActionHitBoxData, DamageData, KnockBackData, "
           "PoiseDamageData, MovementData, WeaponSpriteData, AttackSkillData, InputHoldData" +
           suffix},
      {"wrong type inside a record", [](auto& j) { j["ComponentData"][0]["AttackData"][1]["Hitbox"]["x"] = "far"; },
       "Could not read blade.json ComponentData[0] (ActionHitBoxData): \"AttackData[1].Hitbox.x\" should be a "
       "number but is a string; nothing was loaded"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one breakage from leaking into the next, which would change
    // which error is reported.
    nlohmann::json j = Good();
    c.breakIt(j);
    // The capture lives inside the loop so that the count of one below covers this case alone.
    engine::LogCapture log;
    EXPECT_EQ(WeaponDataSO::FromJson(j, "blade.json"), nullptr) << c.what;
    const auto errors = log.Texts(engine::LogLevel::Error);
    // ASSERT protects errors[0] on the next line, but it also ends the whole test, so the cases
    // after a failing one are not run.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0], c.error) << c.what;
  }
}

TEST_F(WeaponDataTest, AddDataKeepsOneRecordPerExactKind) {
  WeaponDataSO data;
  data.AddData(std::make_unique<DamageData>());
  auto second = std::make_unique<DamageData>();
  // Four entries here against none in the first record make the two distinguishable: a count of 0
  // below means the first stayed, 4 would mean it was replaced.
  second->InitializeAttackData(4);
  data.AddData(std::move(second));
  data.AddData(std::make_unique<KnockBackData>());
  ASSERT_EQ(data.ComponentData.size(), 2u);
  EXPECT_EQ(data.ComponentData[0]->AttackDataCount(), 0u) << "the first damage record stays";
  EXPECT_EQ(data.ComponentData[1]->name, "KnockBackData");
}

TEST_F(WeaponDataTest, TwoRecordsNamingOneKindAreBothListed) {
  WeaponDataSO data;
  // Pushing straight into the list bypasses AddData, which would have dropped the second record.
  // The listing itself does not remove repeats; the weapon generator deals with them when it
  // builds.
  data.ComponentData.push_back(std::make_unique<DamageData>());
  data.ComponentData.push_back(std::make_unique<DamageData>());
  EXPECT_EQ(data.GetAllDependencies(), (std::vector<WeaponComponentKind>{"Damage", "Damage"}));
}

TEST_F(WeaponDataTest, InitializeAttackDataResizesAndRelabels) {
  struct Case {
    int before;
    std::vector<std::string> namesAfter;
  };
  // Entry amounts mark which entries survive: entry i starts with Amount i + 1 and the label "old".
  for (const Case& c : std::vector<Case>{{3, {"old", "old", "old"}},  // same length: nothing changes, not even labels
                                         {5, {"Attack 1", "Attack 2", "Attack 3"}},
                                         {1, {"Attack 1", "Attack 2", "Attack 3"}}}) {
    DamageData d;
    d.AttackData().resize(static_cast<std::size_t>(c.before));
    for (int i = 0; i < c.before; ++i) {
      d.AttackData()[static_cast<std::size_t>(i)].Amount = static_cast<float>(i + 1);
      d.AttackData()[static_cast<std::size_t>(i)].name = "old";
    }
    // The target is three entries each time. A change of length in either direction relabels every
    // entry, survivors included, while an equal length leaves the old labels alone.
    d.InitializeAttackData(3);
    ASSERT_EQ(d.AttackData().size(), 3u) << c.before;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(d.AttackData()[i].name, c.namesAfter[i]) << c.before << " entry " << i;
      // Entries below the old length keep their amount and new ones start at 0. From five entries
      // the result is 1, 2, 3 with the last two cut off; from one entry it is 1, 0, 0.
      const float kept = static_cast<int>(i) < c.before ? static_cast<float>(i + 1) : 0.0f;
      EXPECT_FLOAT_EQ(d.AttackData()[i].Amount, kept) << c.before << " entry " << i;
    }
  }
}

TEST_F(WeaponDataTest, RecordsNameThemselvesAndTheirComponent) {
  EXPECT_EQ(MovementData().name, "MovementData");
  // The component name cannot be worked out by dropping "Data": MovementData maps to
  // "WeaponMovement", AttackSkillData to "Skill".
  EXPECT_EQ(MovementData().ComponentDependecny(), "WeaponMovement");
  EXPECT_EQ(WeaponSpriteData().ComponentDependecny(), "WeaponSprite");
  EXPECT_EQ(AttackSkillData().ComponentDependecny(), "Skill");
  EXPECT_EQ(InputHoldData().ComponentDependecny(), "InputHold");
  // No value means the record has no per-attack list at all, unlike a damage record with an empty
  // list, which reports 0.
  EXPECT_FALSE(InputHoldData().AttackDataCount().has_value());
}

TEST_F(WeaponDataTest, AggressiveWeaponDataFollowsItsAttackDetails) {
  SO_AggreesiveWeaponData empty;
  // Stale values are planted on purpose: OnEnable must overwrite them from the empty
  // attackDetails, not merely fill in what is unset.
  empty.amountOfAttacks = 4;
  empty.movementSpeed = {1, 2};
  empty.OnEnable();
  EXPECT_EQ(empty.amountOfAttacks, 0);
  EXPECT_TRUE(empty.movementSpeed.empty());

  SO_AggreesiveWeaponData two;
  two.attackDetails.resize(2);
  // Different speeds let the final comparison check the order of the copied values as well as
  // their number.
  two.attackDetails[0].movementSpeed = 3;
  two.attackDetails[1].movementSpeed = 5;
  two.OnEnable();
  EXPECT_EQ(two.amountOfAttacks, 2);
  EXPECT_EQ(two.movementSpeed, (std::vector<float>{3, 5}));
}

}  // namespace
