#include "weapons/component_data.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/templates.h"

void AttackData::SetAttackName(int i) { name = fmt::format("Attack {0}", i); }

// Each kind labels itself and names its component in its own constructor, where the call reaches its own
// override (a base constructor could not dispatch to it).
#define VELLMORA_COMPONENT_DATA_KIND(Data, Component)                      \
  Data::Data() {                                                           \
    name = #Data;                                                          \
    SetComponentDepedency();                                               \
  }                                                                        \
  void Data::SetComponentDepedency() { componentDependecny = #Component; } \
  bool Data::Read(const nlohmann::json& value, std::string_view source) {  \
    return engine::json::ReadJson(value, *this, source);                   \
  }

VELLMORA_COMPONENT_DATA_KIND(ActionHitBoxData, ActionHitBox)
VELLMORA_COMPONENT_DATA_KIND(DamageData, Damage)
VELLMORA_COMPONENT_DATA_KIND(KnockBackData, KnockBack)
VELLMORA_COMPONENT_DATA_KIND(PoiseDamageData, PoiseDamage)
VELLMORA_COMPONENT_DATA_KIND(MovementData, WeaponMovement)
VELLMORA_COMPONENT_DATA_KIND(WeaponSpriteData, WeaponSprite)
VELLMORA_COMPONENT_DATA_KIND(AttackSkillData, Skill)

#undef VELLMORA_COMPONENT_DATA_KIND

InputHoldData::InputHoldData() {
  name = "InputHoldData";
  SetComponentDepedency();
}
void InputHoldData::SetComponentDepedency() { componentDependecny = "InputHold"; }
bool InputHoldData::Read(const nlohmann::json& value, std::string_view source) {
  if (value.is_object()) return true;
  engine::log::Error("{}: expected an object", source);
  return false;
}

AssetProblem AttackSkillData::Problem() const {
  for (std::size_t i = 0; i < attackData.size(); ++i) {
    const AttackSKill& a = attackData[i];
    if (a.maxSkillNum < 0)
      return {fmt::format("AttackData[{}].maxSkillNum", i), fmt::format("is {}; it must be 0 or more", a.maxSkillNum)};
    // A skill without a projectile leaves the template empty; a named one must exist to be launched.
    if (!a.ferfabSkill.empty() && !engine::Templates::Has(a.ferfabSkill))
      return {fmt::format("AttackData[{}].ferfabSkill", i),
              fmt::format("names \"{}\", which is no object template", a.ferfabSkill)};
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
  return {};
}

namespace {
using Maker = std::function<std::unique_ptr<ComponentData>()>;
template <class T>
Maker MakerOf() {
  return [] { return std::unique_ptr<ComponentData>(std::make_unique<T>()); };
}
const std::vector<std::pair<std::string, Maker>>& Makers() {
  static const std::vector<std::pair<std::string, Maker>> makers = {
      {"ActionHitBoxData", MakerOf<ActionHitBoxData>()}, {"DamageData", MakerOf<DamageData>()},
      {"KnockBackData", MakerOf<KnockBackData>()},       {"PoiseDamageData", MakerOf<PoiseDamageData>()},
      {"MovementData", MakerOf<MovementData>()},         {"WeaponSpriteData", MakerOf<WeaponSpriteData>()},
      {"AttackSkillData", MakerOf<AttackSkillData>()},   {"InputHoldData", MakerOf<InputHoldData>()},
  };
  return makers;
}
}  // namespace

std::unique_ptr<ComponentData> MakeComponentData(std::string_view kind) {
  for (const auto& [name, make] : Makers())
    if (name == kind) return make();
  return nullptr;
}

const std::vector<std::string>& ComponentDataKinds() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& m : Makers()) out.push_back(m.first);
    return out;
  }();
  return names;
}
