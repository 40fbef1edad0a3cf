#pragma once
// The older, simpler weapon data family. Nothing in play reads it; it is kept so its assets still load.
#include <string>
#include <vector>

#include "weapons/data_types.h"

struct WeaponAttackDetails {
  std::string attakcName;
  float movementSpeed = 0;
  float damageAmount = 0;
  float knockBackStrengh = 0;
  Vec2Data knockBackAngle;
  template <class V>
  void Fields(V& v) {
    v("attakcName", attakcName);
    v("movementSpeed", movementSpeed);
    v("damageAmount", damageAmount);
    v("knockBackStrengh", knockBackStrengh);
    v("knockBackAngle", knockBackAngle);
  }
};

class SO_WeaponData {
 public:
  virtual ~SO_WeaponData() = default;
  int amountOfAttacks = 0;
  std::vector<float> movementSpeed;
  /// Runs when the asset is loaded.
  virtual void OnEnable() {}
  template <class V>
  void Fields(V& v) {
    v("amountOfAttacks", amountOfAttacks);
    v("movementSpeed", movementSpeed);
  }
};

class SO_AggreesiveWeaponData : public SO_WeaponData {
 public:
  std::vector<WeaponAttackDetails> attackDetails;
  /// The attack count and the movement speeds follow the attack details.
  void OnEnable() override;
  template <class V>
  void Fields(V& v) {
    SO_WeaponData::Fields(v);
    v("attackDetails", attackDetails);
  }
};
