#pragma once
// IWeaponChoice: what the HUD's weapon-set buttons ask of a weapon generator, without knowing the weapon code.
class IWeaponChoice {
 public:
  virtual ~IWeaponChoice() = default;
  /// True while the weapon is free to be changed: its attack is not running (the weapon's `isAttack` is set).
  virtual bool IsWeaponIdle() const = 0;
  /// Rebuilds the weapon from the data set behind weapon-set button 1 to 5; an empty set changes nothing.
  virtual void ChooseWeapon(int button) = 0;
};
