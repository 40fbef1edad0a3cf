/*
 * Fills the engine's table of component kinds with the Core and the eight components that work
 * under it. The string is the key, separate from the C++ type, so a renamed class must keep its
 * old string for existing data to find it.
 */
#include "core/core_kinds.h"

#include "core/base_stats.h"
#include "core/collision_senses.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/death.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "core/particle_manager.h"
#include "core/poise_damage_receiver.h"
#include "engine/object/templates.h"

void RegisterCoreComponentKinds() {
  engine::ComponentKinds::Register<Core>("Core");
  engine::ComponentKinds::Register<BaseStats>("BaseStats");
  engine::ComponentKinds::Register<Movement>("Movement");
  engine::ComponentKinds::Register<CollisionSenses>("CollisionSenses");
  engine::ComponentKinds::Register<DamageReceiver>("DamageReceiver");
  engine::ComponentKinds::Register<KnockBackReceiver>("KnockBackReceiver");
  engine::ComponentKinds::Register<PoiseDamageReceiver>("PoiseDamageReceiver");
  engine::ComponentKinds::Register<Death>("Death");
  engine::ComponentKinds::Register<ParticleManager>("ParticleManager");
}
