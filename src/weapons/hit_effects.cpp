/*
 * Applies a weapon hit to whatever the hit box found. Each effect takes its strength from the
 * wielder's attributes, looks for the matching interface on each collider's object and skips
 * objects that lack it.
 */
#include "weapons/damage.h"
#include "weapons/knock_back.h"
#include "weapons/poise_damage.h"

#include <stdexcept>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/interfaces.h"
#include "core/movement.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"

namespace {
// Throws instead of returning a default, so a weapon without a wielder stops at its first hit with
// a message naming it.
const BaseStats& WielderStats(const WeaponComponent& c, const engine::Ref<BaseStats>& stats) {
  if (!stats) throw std::runtime_error(c.name() + ": the weapon has no wielder attributes (is its core set?)");
  return *stats;
}

// The alive check matters because the list was gathered before the effects ran, and an earlier
// target or listener may have destroyed a collider in it.
template <class I>
I* Target(engine::Collider2D* c) {
  return (c && c->alive()) ? c->gameObject().GetComponent<I>() : nullptr;
}
}  // namespace

void Damage::HandleDetectedCollider2D(const std::vector<engine::Collider2D*>& colliders) {
  const BaseStats& s = WielderStats(*this, stats);
  for (engine::Collider2D* c : colliders)
    if (IDamageable* target = Target<IDamageable>(c))
      target->DecreaseAttribute(s.Attribute(attr::kBase, attr::kAttack).CurrentValue(), attr::kBase, attr::kHP);
  // Read after the loop and applied once: a value of 5 is passed on as 5 whether one collider or
  // three were hit.
  const float steal = s.Attribute(attr::kBuff, attr::kLifeSteal).CurrentValue();
  if (steal != 0 && damageReceiver) damageReceiver->IncreaseAttribute(steal, attr::kBase, attr::kHP);
}

void KnockBack::OnStart() {
  HitEffect::OnStart();
  // Movement is optional; without it the knockback direction stays 1.
  if (::Core* core = Core()) movement = core->GetCoreComponent<Movement>();
}

void KnockBack::HaldleDetectCollider2d(const std::vector<engine::Collider2D*>& colliders) {
  const BaseStats& s = WielderStats(*this, stats);
  // The angle is set per attack, so with no entry for the current attack nobody is pushed.
  if (!currentAttackData) return;
  const int direction = movement ? movement->FaceingDirection : 1;
  for (engine::Collider2D* c : colliders)
    if (IKnockBackAble* target = Target<IKnockBackAble>(c))
      target->KnockBack(currentAttackData->Angle.value(),
                        s.Attribute(attr::kBase, attr::kKnockBackStrength).CurrentValue(), direction);
}

// Needs no attack entry, since the amount comes from the wielder's buff attribute alone.
void PoiseDamage::HandleDetectCollider2D(const std::vector<engine::Collider2D*>& colliders) {
  const BaseStats& s = WielderStats(*this, stats);
  for (engine::Collider2D* c : colliders)
    if (IPoiseDamageable* target = Target<IPoiseDamageable>(c))
      target->DamagePoise(s.Attribute(attr::kBuff, attr::kStunStrength).CurrentValue());
}
