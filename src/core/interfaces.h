#pragma once
// The only ways attackers, pickups and shops change another entity: its attributes, its velocity, its poise.
// They are looked up on the object that owns the collider hit or touched.
#include <glm/glm.hpp>

/// Attribute edits. attType selects the list (0 BaseAttribute, 1 BuffAttribute, 2 ItemAttribute; any other
/// value does nothing); attNum is the index in that list.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void DecreaseAttribute(float amount, int attType, int attNum) = 0;
  virtual void IncreaseAttribute(float amount, int attType, int attNum) = 0;
  virtual void IncreaseMaxAttribute(float amount, int attType, int attNum) = 0;
  virtual void IncreaseAttributeCurrToMax(int attType, int attNum) = 0;
  virtual void DecreaseAttributeCurrToMax(int attType, int attNum) = 0;
  virtual void IncreaseCurrAndMaxAttribute(float amount, int attType, int attNum) = 0;
  virtual void DecreaseCurrAndMaxAttribute(float amount, int attType, int attNum) = 0;
  virtual void ChangeAttributeCurrent(float amount, int attType, int attNum) = 0;
  /// True when BaseAttribute[attNum] is NOT at its maximum (the name is historical; callers rely on it).
  virtual bool CurrentEqualMaxAtt(int attNum) = 0;
  /// Pays `consume` from ItemAttribute[attNum]: false and no change when it would go below 0.
  virtual bool IsItem(int attNum, float consume) = 0;
  virtual void ChangeAttributeCurrentAndMax(float amount, int attType, int attNum) = 0;
};

/// A timed velocity push; direction is +1 or -1 (mirrors the angle's x).
class IKnockBackAble {
 public:
  virtual ~IKnockBackAble() = default;
  virtual void KnockBack(glm::vec2 angle, float strengh, int direction) = 0;
};

/// Poise (stun resistance) damage.
class IPoiseDamageable {
 public:
  virtual ~IPoiseDamageable() = default;
  virtual void DamagePoise(float amount) = 0;
};
