/*
 * Connects a component to its weapon: OnCreate collects the references, and OnStart lets the
 * weapon's enter and exit events drive the virtual handlers.
 */
#include "weapons/weapon_component.h"

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "engine/object/game_object.h"

::Core* WeaponComponent::Core() const { return weapon ? weapon->Core.get() : nullptr; }

void WeaponComponent::OnCreate() {
  weapon = GetComponent<Weapon>();
  // Without a weapon or core at this moment, stats and damageReceiver stay null, so subclasses
  // check them before use.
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
  // Bound to this component: one the generator has just removed no longer acts, though freed only later.
  enter_ = w->OnEnter.Subscribe(*this, [this] { HandleEnter(); });
  // The call is virtual: an override must set isAttackActive itself or call the base.
  exit_ = w->OnExit.Subscribe(*this, [this] { HandleExit(); });
}

void WeaponComponent::HandleEnter() { isAttackActive = true; }
void WeaponComponent::HandleExit() { isAttackActive = false; }

void WeaponComponent::OnDestory() {
  enter_.Remove();
  exit_.Remove();
}
