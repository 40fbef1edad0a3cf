/*
 * Derives the attack count and speed list from attackDetails, replacing what those two fields
 * held.
 */
#include "weapons/so_weapon_data.h"

void SO_AggreesiveWeaponData::OnEnable() {
  amountOfAttacks = static_cast<int>(attackDetails.size());
  std::vector<float> speeds;
  speeds.reserve(attackDetails.size());
  for (const WeaponAttackDetails& d : attackDetails) speeds.push_back(d.movementSpeed);
  movementSpeed = std::move(speeds);
}
