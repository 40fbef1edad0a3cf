#include "weapons/weapon_component.h"

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "engine/game_object.h"

::Core* WeaponComponent::Core() const { return weapon ? weapon->Core.get() : nullptr; }

void WeaponComponent::OnCreate() {
  weapon = GetComponent<Weapon>();
  if (::Core* core = Core()) {
    stats = core->GetCoreComponent<BaseStats>();
    damageReceiver = core->GetCoreComponent<DamageReceiver>();
  }
  eventHandler = GetComponentInChildren<AnimationEventHandler>();
}

void WeaponComponent::OnStart() {
  Weapon* w = weapon.get();
  if (!w) {
    engine::log::Error("{} on '{}' has no Weapon beside it", engine::TypeNameOf(typeid(*this)), name());
    return;
  }
  subscribedWeapon_ = w;
  // A component the generator has just removed stays subscribed until the end of the frame; it no longer acts.
  enterId_ = w->OnEnter.Add([this] {
    if (alive()) HandleEnter();
  });
  exitId_ = w->OnExit.Add([this] {
    if (alive()) HandleExit();
  });
}

void WeaponComponent::HandleEnter() { isAttackActive = true; }
void WeaponComponent::HandleExit() { isAttackActive = false; }

void WeaponComponent::OnDestory() {
  if (Weapon* w = subscribedWeapon_.get()) {
    w->OnEnter.Remove(&enterId_);
    w->OnExit.Remove(&exitId_);
  }
  subscribedWeapon_.reset();
}
