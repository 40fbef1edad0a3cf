#pragma once
// Skill: the component of the player's skill weapon. One component serves every weapon's skill; which of its
// behaviours a skill shows (a projectile, life steal, a weak-point strike, a dash, invincibility) is decided by
// the events the current weapon's skill animation raises.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "weapons/component_data.h"
#include "weapons/timer.h"
#include "weapons/weapon_component.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class ILaunchable;
class Movement;
class WeaponSprite;
class WielderInput;
template <class T>
class CoreComp;

class Skill : public WeaponComponentOf<AttackSkillData, AttackSKill> {
 public:
  Skill();
  ~Skill() override;

  /// The last projectile created, and its launcher interface.
  engine::Ref<engine::GameObject> launchObj;
  ILaunchable* launchSkill = nullptr;
  std::unique_ptr<CoreComp<Movement>> movement;
  /// The primary weapon's sprite component (object tagged "Weapon"), tinted red while life steal lasts.
  engine::Ref<WeaponSprite> weaponSprite;
  /// How long life steal lasts (the record's drawnNum, taken before the first frame).
  std::unique_ptr<Timer> bloodDrawnTime;
  /// First target of the last weakness search: the dash stops 1 unit past it.
  glm::vec2 StopWeaknessPos{0.0f};
  bool isWeaknessMinDis = false;
  bool isWeaknessMaxDis = false;
  /// Signed angle (degrees) from +x to the movement input, in (-180, 180].
  float angle = 0.0f;
  /// Launch direction of the last projectile.
  glm::vec2 angleShoot{0.0f};
  /// Subtracted from the weapon sprite's aim: 90 during the skill dash, 0 otherwise.
  float WeaponAngle = 0.0f;
  std::vector<engine::Collider2D*> colliders;
  glm::vec2 offset{0.0f};
  /// From ableChangeWeaponSr to OffSkillDash the weapon sprite follows the aim.
  bool dashInputStop = false;

  /// Re-reads the record; the life-steal time follows the new weapon's drawnNum.
  void Init() override;

  /// The aim for a wielder facing left: inputs pointing right (backwards) aim straight up or down.
  static float CheckAngle(float Angle);
  /// The charge level: the relay's SkillNum, capped at the attack's maxSkillNum.
  int ChargeLevel() const;

  void StartFireProjectile();
  void BloodDrawn();
  void BloodRef();
  void SkillDash() {}
  void OffSkillDash();
  void WeakenessDetectedCollider2D();
  void AbleChangeWeaponSr();
  void OnInvincible();
  void OffInvincible();
  /// Each frame: the aiming indicator (and, while allowed, the weapon sprite) turns toward the movement input.
  void WeaponRationChange();

 protected:
  void OnStart() override;
  void Update() override;
  void OnDestory() override;

 private:
  Movement* Wielder();
  WielderInput* Input();
  WeaponSprite* PrimarySprite();
  void StopWeaknessDash();
  void SetHurtColliderEnabled(bool on);

  engine::Ref<engine::Component> inputComponent_;  // keeps the interface below from outliving its component
  WielderInput* input_ = nullptr;
  engine::Subscription relay_[8];  // the relay's eight skill events, in the order OnStart subscribes them
  engine::Subscription bloodDone_;
};
