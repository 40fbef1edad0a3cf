#pragma once
// WeaponComponent: the base of the small components that make up what a weapon does during an attack. They
// sit on the weapon object beside Weapon and are added, reused or removed by the WeaponGenerator.
#include <memory>

#include "core/animation_event_handler.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/base/log.h"
#include "engine/object/object.h"
#include "weapons/weapon.h"

class BaseStats;
class Core;
class DamageReceiver;

class WeaponComponent : public engine::Component {
 public:
  /// Called by the generator each time it (re)builds the weapon; kinds with data re-read their record here.
  virtual void Init() {}

  engine::Ref<Weapon> weapon;
  /// The relay on the weapon's "Base".
  engine::Ref<AnimationEventHandler> eventHandler;
  /// True from the weapon's OnEnter to its OnExit.
  bool isAttackActive = false;
  /// The wielder's attributes.
  engine::Ref<BaseStats> stats;
  /// Used only by the skill component.
  engine::Ref<DamageReceiver> EnemydamageReceiver;
  /// The wielder's own damage receiver.
  engine::Ref<DamageReceiver> damageReceiver;

  /// The weapon's core (the wielder's), or nullptr.
  ::Core* Core() const;

 protected:
  /// The creation step: finds the weapon, the wielder's stats and damage receiver, and the relay.
  void OnCreate() override;
  /// Subscribes to the weapon's OnEnter and OnExit.
  void OnStart() override;
  virtual void HandleEnter();
  virtual void HandleExit();
  /// Teardown: removes the subscriptions of the start step. Subclasses that subscribe to more remove it too,
  /// after calling this.
  virtual void OnDestory();
  void OnDestroy() final { OnDestory(); }

 private:
  engine::Subscription enter_, exit_;
};

/// The typed layer: a weapon component bound to its component-data kind D with attack-data kind A.
template <class D, class A>
class WeaponComponentOf : public WeaponComponent {
 public:
  /// Re-reads the record of kind D from the weapon's current data asset.
  void Init() override {
    WeaponComponent::Init();
    asset_ = weapon ? weapon->Data : nullptr;
    data = asset_ ? asset_->template GetData<D>() : nullptr;
  }

 protected:
  /// Picks the attack-data entry of the attack that begins.
  void HandleEnter() override {
    WeaponComponent::HandleEnter();
    const int counter = weapon ? weapon->CurrentAttackCounter() : 0;
    if (!data || counter < 0 || static_cast<std::size_t>(counter) >= data->AttackData().size()) {
      currentAttackData = nullptr;
      engine::log::Error("{} on '{}' has no attack data for attack {}", engine::TypeNameOf(typeid(*this)), name(),
                         counter);
      return;
    }
    currentAttackData = &data->AttackData()[static_cast<std::size_t>(counter)];
  }

  /// The weapon's record of kind D (nullptr until Init found one).
  const D* data = nullptr;
  /// The entry of the running (or last begun) attack.
  const A* currentAttackData = nullptr;

 private:
  std::shared_ptr<const WeaponDataSO> asset_;  // keeps the record alive while `data` points into it
};
