/*
 * Finds the two weapon generators by tag and rebuilds both from the same choice, or touches
 * neither.
 */
#include "weapons/weapon_sets.h"

#include "engine/api.h"
#include "weapons/weapon_generator.h"

namespace {
WeaponGenerator* GeneratorTagged(const char* tag) {
  engine::GameObject* go = engine::FindWithTag(tag);
  return go ? go->GetComponent<WeaponGenerator>() : nullptr;
}
}  // namespace

bool SwitchWeaponSet(int button) {
  WeaponGenerator* attack = GeneratorTagged("Weapon");
  WeaponGenerator* skill = GeneratorTagged("SkillWeapon");
  // A generator fills its weapon reference in OnStart or its first build, so earlier calls return
  // false.
  if (!attack || !skill || !attack->weapon || !skill->weapon) return false;
  if (!attack->weapon->isAttack || !skill->weapon->isAttack) return false;
  // Both choices are fetched before either build, so a missing one cannot leave half a set.
  auto attackData = attack->Choice(button), skillData = skill->Choice(button);
  if (!attackData || !skillData) return false;
  attack->GenerateWeapon(std::move(attackData));
  skill->GenerateWeapon(std::move(skillData));
  return true;
}
