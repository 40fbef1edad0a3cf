/*
 * Subscribes to the animation's movement events and turns each into a velocity on the wielder's
 * Movement.
 */
#include "weapons/weapon_movement.h"

#include "core/core_comp.h"
#include "core/movement.h"

// Constructor and destructor live here because the header only declares CoreComp, and unique_ptr
// needs the full type to delete it.
WeaponMovement::WeaponMovement() = default;
WeaponMovement::~WeaponMovement() = default;

Movement* WeaponMovement::Wielder() {
  if (!coreMovement) coreMovement = std::make_unique<CoreComp<Movement>>(Core());
  return coreMovement->Comp();
}

void WeaponMovement::OnStart() {
  WeaponComponentOf::OnStart();
  if (AnimationEventHandler* h = eventHandler.get()) {
    start_ = h->OnStartMovement.Subscribe([this] {
      if (alive()) HandleStartMovement();
    });
    stop_ = h->OnStopMovement.Subscribe([this] {
      if (alive()) HandleStopMovement();
    });
  }
}

void WeaponMovement::OnDestory() {
  WeaponComponentOf::OnDestory();
  start_.Remove();
  stop_.Remove();
}

void WeaponMovement::HandleStartMovement() {
  Movement* m = Wielder();
  // Without attack data the wielder keeps its present velocity.
  if (!m || !currentAttackData) return;
  m->SetVelocity(currentAttackData->Velocity, currentAttackData->Direction.value(), m->FaceingDirection);
}

void WeaponMovement::HandleStopMovement() {
  if (Movement* m = Wielder()) m->SetVelocity(glm::vec2(0.0f));
}
