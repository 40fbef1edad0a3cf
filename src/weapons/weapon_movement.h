#pragma once
// WeaponMovement: the lunge of an attack. Between the animation's start- and stop-movement events the wielder
// is pushed along the attack's direction, mirrored by its facing.
#include <memory>

#include "weapons/component_data.h"
#include "weapons/weapon_component.h"

class Movement;
template <class T>
class CoreComp;

class WeaponMovement : public WeaponComponentOf<MovementData, AttackMovement> {
 public:
  WeaponMovement();
  ~WeaponMovement() override;

  /// The wielder's movement, looked up on first use.
  std::unique_ptr<CoreComp<Movement>> coreMovement;

  /// The lunge begins: the attack's velocity along its direction, x mirrored by the facing. A locked movement
  /// (knockback) ignores the write.
  void HandleStartMovement();
  /// The lunge ends: the wielder stands still (also without a start before it).
  void HandleStopMovement();

 protected:
  void OnStart() override;
  void OnDestory() override;

 private:
  Movement* Wielder();
  engine::Subscription start_, stop_;
};
