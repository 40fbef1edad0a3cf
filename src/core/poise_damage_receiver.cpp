/*
 * Turns poise damage into a decrease of the entity's poise attribute.
 */
#include "core/poise_damage_receiver.h"

#include "core/base_stats.h"

void PoiseDamageReceiver::OnCreate() {
  CoreComponent::OnCreate();
  if (::Core* c = core.get()) c->GetCoreComponent(stats);
}

void PoiseDamageReceiver::DamagePoise(float amount) {
  // Retries the lookup when OnCreate found no stats or they were since destroyed.
  if (!stats && core) core->GetCoreComponent(stats);
  if (BaseStats* s = stats.get()) s->Attribute(attr::kBuff, attr::kPoise).Decrease(amount);
}
