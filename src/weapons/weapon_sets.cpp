/*
 * Switches both weapons or neither: each check, including both asset lookups, comes before the
 * first GenerateWeapon, so a failed check changes nothing.
 */
#include "weapons/weapon_sets.h"

#include "core/scene_records.h"
#include "engine/object/api.h"
#include "weapons/weapon_generator.h"

bool SwitchWeaponSet(int button) {
  WeaponGenerator* attack = FindRecord<WeaponGenerator>(tags::kWeapon);
  WeaponGenerator* skill = FindRecord<WeaponGenerator>(tags::kSkillWeapon);
  if (!attack || !skill || !attack->weapon || !skill->weapon) return false;
  // isAttack is true while a weapon is idle.
  if (!attack->weapon->isAttack || !skill->weapon->isAttack) return false;
  auto attackData = attack->Choice(button), skillData = skill->Choice(button);
  if (!attackData || !skillData) return false;
  attack->GenerateWeapon(std::move(attackData));
  skill->GenerateWeapon(std::move(skillData));
  return true;
}
