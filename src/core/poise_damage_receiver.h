#pragma once
// PoiseDamageReceiver: the entity's IPoiseDamageable. Poise reaching zero (its zero event) stuns an enemy.
#include "core/core_component.h"
#include "core/interfaces.h"
#include "engine/object/object.h"

class BaseStats;

class PoiseDamageReceiver : public CoreComponent, public IPoiseDamageable {
 public:
  /// Decrease on poise (BuffAttribute 0).
  void DamagePoise(float amount) override;

  engine::Ref<BaseStats> stats;

 protected:
  void OnCreate() override;
};
