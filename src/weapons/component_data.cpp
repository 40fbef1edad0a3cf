/*
 * Builds, fills and checks the records that configure weapon components. A constructor stores the
 * record's label and the component kind it belongs to, then Read fills the fields from JSON.
 * Problem looks at what parsing alone cannot tell, so it is meaningful only after Read has filled
 * the record.
 */
#include "weapons/component_data.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/json_record.h"
#include "engine/base/log.h"
#include "engine/object/templates.h"

// Uses the number as given; SetAttackDataNames passes index + 1, so entry 0 becomes "Attack 1".
void AttackData::SetAttackName(int i) { name = fmt::format("Attack {0}", i); }

// Each kind labels itself and names its component (from the kind table) in its own constructor, where the call
// reaches its own override (a base constructor could not dispatch to it).
#define VELLMORA_COMPONENT_DATA_KIND(Data)                                                                       \
  Data::Data() {                                                                                                 \
    name = #Data;                                                                                                \
    SetComponentDepedency();                                                                                     \
  }                                                                                                              \
  void Data::SetComponentDepedency() { componentDependecny = ComponentKindOfData(#Data); }                       \
  bool Data::Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) { \
    return engine::json::ReadJson(value, *this, source, unknownKeys);                                            \
  }

// The argument must be the exact class name, because its text serves both as the label and as the
// key looked up in the kind table. A name missing from that table leaves the component kind empty.
VELLMORA_COMPONENT_DATA_KIND(ActionHitBoxData)
VELLMORA_COMPONENT_DATA_KIND(DamageData)
VELLMORA_COMPONENT_DATA_KIND(KnockBackData)
VELLMORA_COMPONENT_DATA_KIND(PoiseDamageData)
VELLMORA_COMPONENT_DATA_KIND(MovementData)
VELLMORA_COMPONENT_DATA_KIND(WeaponSpriteData)
VELLMORA_COMPONENT_DATA_KIND(AttackSkillData)

#undef VELLMORA_COMPONENT_DATA_KIND

InputHoldData::InputHoldData() {
  name = "InputHoldData";
  SetComponentDepedency();
}
void InputHoldData::SetComponentDepedency() { componentDependecny = ComponentKindOfData("InputHoldData"); }
// Written out by hand because there are no fields to fill: the value only has to be an object, and
// its keys go straight to the unknown-key report, whose result is returned.
bool InputHoldData::Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) {
  if (!value.is_object()) {
    engine::log::Error("{}: expected an object", source);
    return false;
  }
  // The kind has no fields: every key is one nobody reads.
  std::vector<std::string> unknown;
  engine::json::KeyedObject(value).GatherUnasked(unknown);
  return engine::json::ReportUnknownKeys(source, unknown, unknownKeys);
}

// Stops at the first problem, taking the attacks in order, so a record with several faults reports
// them one at a time as each is corrected.
AssetProblem AttackSkillData::Problem() const {
  for (std::size_t i = 0; i < attackData.size(); ++i) {
    const AttackSKill& a = attackData[i];
    // Must come before the cast below: -1 turned into an unsigned size and raised by one wraps to
    // 0, and then even empty arrays would pass the length check.
    if (a.maxSkillNum < 0)
      return {fmt::format("AttackData[{}].maxSkillNum", i), fmt::format("is {}; it must be 0 or more", a.maxSkillNum)};
    // A skill without a projectile leaves the template empty; a named one must exist to be launched.
    if (!a.ferfabSkill.empty() && !engine::Templates::Has(a.ferfabSkill))
      return {fmt::format("AttackData[{}].ferfabSkill", i),
              fmt::format("names \"{}\", which is no object template", a.ferfabSkill)};
    // Levels count from 0, so a maxSkillNum of 2 needs 3 entries in each array. With only 2 damage
    // values in the first attack the field reported is "AttackData[0].damage"; longer arrays are
    // accepted.
    const std::size_t levels = static_cast<std::size_t>(a.maxSkillNum) + 1;
    const std::pair<const char*, std::size_t> arrays[] = {{"skillSpeed", a.skillSpeed.size()},
                                                          {"damage", a.damage.size()},
                                                          {"knockbackStrength", a.knockbackStrength.size()}};
    for (const auto& [field, count] : arrays)
      if (count < levels)
        return {fmt::format("AttackData[{}].{}", i, field),
                fmt::format("has {} entries; maxSkillNum {} needs {} (one per charge level)", count, a.maxSkillNum,
                            levels)};
  }
  // An empty description converts to false, which callers read as no problem. A record without
  // attacks also ends here.
  return {};
}
