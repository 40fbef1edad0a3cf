#pragma once
// Per-attack data: one entry per attack of a combo, kept in a component-data record.
#include <string>
#include <vector>

#include "core/attack_phases.h"
#include "weapons/data_types.h"

/// Base of every per-attack record: a label, "Attack 1", "Attack 2", ...
class AttackData {
 public:
  virtual ~AttackData() = default;
  std::string name;
  /// Labels the entry "Attack {i}".
  void SetAttackName(int i);
  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};

/// Hit box of one attack: a rectangle relative to the weapon object, x mirrored by the wielder's facing.
class AttackActionHitBox : public AttackData {
 public:
  bool Debug = false;  ///< drawn in the editor only
  RectData Hitbox;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("Debug", Debug);
    v("Hitbox", Hitbox);
  }
};

/// Carried for authoring; hits take their damage from the wielder's attack attribute.
class AttackDamage : public AttackData {
 public:
  float Amount = 0;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("Amount", Amount);
  }
};

/// Knockback direction for a wielder facing right; the strength comes from the wielder's attribute.
class AttackKnockBack : public AttackData {
 public:
  Vec2Data Angle;
  float Strength = 0;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("Angle", Angle);
    v("Strength", Strength);
  }
};

/// Carried for authoring; poise damage comes from the wielder's stun-strength attribute.
class AttackPoiseDamage : public AttackData {
 public:
  float amount = 0;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("amount", amount);
  }
};

/// Lunge of one attack.
class AttackMovement : public AttackData {
 public:
  Vec2Data Direction;
  float Velocity = 0;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("Direction", Direction);
    v("Velocity", Velocity);
  }
};

/// The weapon sprites of one attack phase: a sprite, rotation and position per sprite change, one scale.
struct PhaseSprites {
  AttackPhases Phases = AttackPhases::Anticipation;
  std::vector<std::string> Sprites;      ///< sprite library names
  std::vector<Vec3Data> WeaponRotation;  ///< Euler degrees; y is replaced by the facing at use
  Vec3Data WeaponlocalScale{1, 1, 1};
  std::vector<Vec3Data> WeaponlocalPosition;
  template <class V>
  void Fields(V& v) {
    v("Phases", Phases);
    v("Sprites", Sprites);
    v("WeaponRotation", WeaponRotation);
    v("WeaponlocalScale", WeaponlocalScale);
    v("WeaponlocalPosition", WeaponlocalPosition);
  }
};

class AttackSprites : public AttackData {
 public:
  /// At most one entry per phase is used: the first with a matching phase.
  std::vector< ::PhaseSprites> PhaseSprites;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("PhaseSprites", PhaseSprites);
  }
};

/// The skill of one attack; the three arrays are indexed by charge level 0 .. maxSkillNum.
class AttackSKill : public AttackData {
 public:
  std::string ferfabSkill;  ///< template of the skill projectile
  std::vector<int> skillSpeed;
  std::vector<float> damage;
  std::vector<float> knockbackStrength;
  Vec2Data knockbackAngle;
  int maxSkillNum = 0;
  RectData Hitbox;
  template <class V>
  void Fields(V& v) {
    AttackData::Fields(v);
    v("ferfabSkill", ferfabSkill);
    v("skillSpeed", skillSpeed);
    v("damage", damage);
    v("knockbackStrength", knockbackStrength);
    v("knockbackAngle", knockbackAngle);
    v("maxSkillNum", maxSkillNum);
    v("Hitbox", Hitbox);
  }
};
