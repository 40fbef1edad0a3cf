#pragma once
// HitEffect: the shared part of the effects of a hit (damage, knockback, poise damage), each applied to whatever
// the hit box found.
#include <vector>

#include "weapons/action_hit_box.h"
#include "weapons/component_data.h"
#include "weapons/weapon_component.h"

/// What the three effects share: they find the ActionHitBox beside them before their first frame and listen to
/// its hits until they are removed. Listeners run in the order they subscribed, which is the order the
/// generator added them in.
template <class D, class A>
class HitEffect : public WeaponComponentOf<D, A> {
 public:
  /// The hit box on the same object.
  engine::Ref<ActionHitBox> hitBox;

 protected:
  virtual void OnHit(const std::vector<engine::Collider2D*>& colliders) = 0;

  void OnStart() override {
    WeaponComponentOf<D, A>::OnStart();
    hitBox = this->template GetComponent<ActionHitBox>();
    if (!hitBox) {
      engine::log::Error("{} on '{}' needs an ActionHitBox on the same object", engine::TypeNameOf(typeid(*this)),
                         this->name());
      return;
    }
    hit_ = hitBox->OnDetectedCollider2D.Subscribe(
        *this, [this](const std::vector<engine::Collider2D*>& colliders) { OnHit(colliders); });
  }
  void OnDestory() override {
    WeaponComponentOf<D, A>::OnDestory();
    hit_.Remove();
  }

 private:
  engine::Subscription hit_;
};
