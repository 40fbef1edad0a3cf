#pragma once
// WeaponGenerator: makes the weapon components on its weapon object match a weapon data asset exactly.
#include <memory>
#include <vector>

#include "core/weapon_choice.h"
#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "weapons/weapon.h"
#include "weapons/weapon_component.h"
#include "weapons/weapon_data_so.h"

class WeaponGenerator : public engine::Component, public IWeaponChoice {
 public:
  WeaponGenerator();

  engine::Ref<Weapon> weapon;
  /// The five weapons the HUD's buttons choose between; `data` is built before the first frame.
  std::shared_ptr<const WeaponDataSO> data, data1, data2, data3, data4;
  std::vector<WeaponComponent*> componentAlreadyOnWeapon;
  std::vector<WeaponComponent*> componentAddToWeapon;
  std::vector<WeaponComponentKind> componentDependencies;
  /// The animator on "Base" (the first one on the object or below it).
  engine::Ref<engine::Animator> anim;

  /// Rebuilds the weapon from `asset`: reuses components of exactly the kinds it names, adds the missing ones,
  /// removes the rest (at the end of the frame), re-initialises every kept component, installs its controller
  /// and sets the attack counter to 0. A missing asset is logged and leaves the weapon as it is.
  void GenerateWeapon(std::shared_ptr<const WeaponDataSO> asset);
  /// The asset behind HUD button 1 to 5 (`data` .. `data4`), or nullptr.
  std::shared_ptr<const WeaponDataSO> Choice(int button) const;

  bool IsWeaponIdle() const override { return weapon && weapon->isAttack; }
  /// A set that holds no weapon yet leaves the weapon as it is.
  void ChooseWeapon(int button) override {
    if (auto asset = Choice(button)) GenerateWeapon(std::move(asset));
  }

 protected:
  void OnStart() override;
};

/// Makes this library's weapon component kinds (hit box, damage, knockback, poise damage, lunge, weapon sprite,
/// hold, skill) known by name, so
/// generators can add them by the kind a data asset names (see RegisterWeaponComponentKind for other kinds).
/// Content calls it once at start-up; calling it again does no harm.
void RegisterWeaponComponentKinds();
