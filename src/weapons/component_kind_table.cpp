// Every weapon component kind a data asset can name, in one table: the record's name, the component it
// configures and how the generator makes that component.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "weapons/action_hit_box.h"
#include "weapons/component_data.h"
#include "weapons/damage.h"
#include "weapons/input_hold.h"
#include "weapons/knock_back.h"
#include "weapons/poise_damage.h"
#include "weapons/skill.h"
#include "weapons/weapon_component_kinds.h"
#include "weapons/weapon_generator.h"
#include "weapons/weapon_movement.h"
#include "weapons/weapon_sprite.h"

namespace {

// Holds only literals and function pointers, so the table can be constexpr: it is ready before any
// code runs, even for a record constructed during static initialisation.
struct KindRow {
  const char* data;       // the record's class name, as data files write it
  const char* component;  // the component kind it configures
  std::unique_ptr<ComponentData> (*make)();
  void (*registerComponent)(std::string id);
};

template <class D>
std::unique_ptr<ComponentData> Make() {
  return std::make_unique<D>();
}
template <class C>
void RegisterAs(std::string id) {
  RegisterWeaponComponentKind<C>(std::move(id));
}

// The first column must equal the class name exactly, because each record's constructor looks
// itself up by that string. Row order is also the order of ComponentDataKinds and of registration.
constexpr KindRow kKinds[] = {
    {"ActionHitBoxData", "ActionHitBox", Make<ActionHitBoxData>, RegisterAs<ActionHitBox>},
    {"DamageData", "Damage", Make<DamageData>, RegisterAs<Damage>},
    {"KnockBackData", "KnockBack", Make<KnockBackData>, RegisterAs<KnockBack>},
    {"PoiseDamageData", "PoiseDamage", Make<PoiseDamageData>, RegisterAs<PoiseDamage>},
    {"MovementData", "WeaponMovement", Make<MovementData>, RegisterAs<WeaponMovement>},
    {"WeaponSpriteData", "WeaponSprite", Make<WeaponSpriteData>, RegisterAs<WeaponSprite>},
    {"AttackSkillData", "Skill", Make<AttackSkillData>, RegisterAs<Skill>},
    {"InputHoldData", "InputHold", Make<InputHoldData>, RegisterAs<InputHold>},
};

}  // namespace

// The match is exact and case-sensitive, and the caller owns the new record. Its constructor reads
// this table again through ComponentKindOfData.
std::unique_ptr<ComponentData> MakeComponentData(std::string_view kind) {
  for (const KindRow& k : kKinds)
    if (kind == k.data) return k.make();
  return nullptr;
}

const std::vector<std::string>& ComponentDataKinds() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const KindRow& k : kKinds) out.emplace_back(k.data);
    return out;
  }();
  return names;
}

std::string ComponentKindOfData(std::string_view dataKind) {
  for (const KindRow& k : kKinds)
    if (dataKind == k.data) return k.component;
  return {};
}

// Registers each component under the string ComponentKindOfData returns, so the kind stored in a
// record doubles as the id for creating its component.
void RegisterWeaponComponentKinds() {
  for (const KindRow& k : kKinds)
    if (k.registerComponent) k.registerComponent(k.component);
}
