/*
 * Rebuilds a weapon object in place from a data asset. OnStart builds the first weapon, and
 * ChooseWeapon or a caller holding a Choice builds later ones, all through GenerateWeapon. That
 * compares the component kinds the asset names with the components present, reuses or adds to
 * match, and destroys what is left over. The three component lists are working state, refilled on
 * each rebuild.
 */
#include "weapons/weapon_generator.h"

#include <algorithm>
#include <typeinfo>

#include "engine/object/api.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"
#include "engine/object/templates.h"
#include "weapons/action_hit_box.h"
#include "weapons/damage.h"
#include "weapons/input_hold.h"
#include "weapons/knock_back.h"
#include "weapons/poise_damage.h"
#include "weapons/skill.h"
#include "weapons/weapon_component_kinds.h"
#include "weapons/weapon_movement.h"
#include "weapons/weapon_sprite.h"

WeaponGenerator::WeaponGenerator() = default;

void WeaponGenerator::OnStart() {
  weapon = GetComponent<Weapon>();
  anim = GetComponentInChildren<engine::Animator>();
  // The animator has to be found first: GenerateWeapon looks up a missing weapon itself but skips
  // the controller when anim is empty.
  GenerateWeapon(data);
  // Despite its name, isAttack is true while the weapon is idle; IsWeaponIdle returns it directly.
  if (weapon) weapon->isAttack = true;
}

std::shared_ptr<const WeaponDataSO> WeaponGenerator::Choice(int button) const {
  switch (button) {
    case 1: return data;
    case 2: return data1;
    case 3: return data2;
    case 4: return data3;
    case 5: return data4;
    default: return nullptr;
  }
}

void WeaponGenerator::GenerateWeapon(std::shared_ptr<const WeaponDataSO> asset) {
  if (!weapon) weapon = GetComponent<Weapon>();
  if (!weapon) {
    engine::log::Error("WeaponGenerator on '{}' has no Weapon beside it", name());
    return;
  }
  if (!asset) {
    engine::log::Error("WeaponGenerator on '{}' was given no weapon data; the weapon stays as it is", name());
    return;
  }
  // Set before the components are initialised below, so that Init finds the new asset's records
  // and not the old ones.
  weapon->setData(asset);
  weapon->SetCurrentAttackCounter(0);

  componentAlreadyOnWeapon.clear();
  componentAddToWeapon.clear();
  componentDependencies.clear();

  // Taken before anything is added, so the removal loop at the end looks only at components from
  // before this rebuild.
  componentAlreadyOnWeapon = gameObject().GetComponents<WeaponComponent>();
  componentDependencies = asset->GetAllDependencies();

  // Exact kinds: a component of a subclass of K is not a K.
  auto isKind = [](const WeaponComponent* c, const WeaponComponentKind& kind) {
    const std::type_info* type = WeaponComponentKindType(kind);
    // A kind with no remembered type matches nothing.
    return type && typeid(*c) == *type;
  };
  for (const WeaponComponentKind& kind : componentDependencies) {
    // Two records of the same kind yield one component.
    if (std::any_of(componentAddToWeapon.begin(), componentAddToWeapon.end(),
                    [&](const WeaponComponent* c) { return isKind(c, kind); }))
      continue;
    WeaponComponent* c = nullptr;
    for (WeaponComponent* existing : componentAlreadyOnWeapon)
      if (isKind(existing, kind)) {
        c = existing;
        break;
      }
    if (!c) {
      // Both registries are needed: one creates the component, the other lets isKind recognise it
      // for reuse at the next rebuild.
      if (!WeaponComponentKindType(kind) || !engine::ComponentKinds::Has(kind)) {
        engine::log::Error("WeaponGenerator on '{}': no weapon component kind \"{}\" is registered", name(), kind);
        continue;
      }
      engine::Component* added = gameObject().AddComponent(kind);
      c = dynamic_cast<WeaponComponent*>(added);
      if (!c) {
        engine::log::Error("WeaponGenerator on '{}': \"{}\" is not a weapon component", name(), kind);
        // The component is already attached when the cast fails, so it is taken off again.
        if (added) engine::Destroy(added);
        continue;
      }
    }
    c->Init();
    componentAddToWeapon.push_back(c);
  }

  // Going from hit box, damage and knockback to an asset with only hit box and damage destroys the
  // knockback component here.
  for (WeaponComponent* c : componentAlreadyOnWeapon)
    if (std::find(componentAddToWeapon.begin(), componentAddToWeapon.end(), c) == componentAddToWeapon.end())
      engine::Destroy(c);

  if (anim) anim->SetController(asset->AnimationController);
}
