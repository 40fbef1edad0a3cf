/*
 * Checks for takers each frame until one touches the item; isDes then limits later updates to the
 * fly-away, so the counter is raised only once.
 */
#include "economy/item.h"

#include "core/base_stats.h"
#include "core/interfaces.h"
#include "economy/pickup_flight.h"
#include "engine/physics/collider2d.h"

void Item::OnStart() {
  Collider2D_collider = GetComponent<engine::Collider2D>();
  Transform_collider = &transform();
}

void Item::Update() {
  if (isDes) {
    FlyAwayAndVanish(*this, startTime);
    return;
  }
  const auto takers = TouchingDamageables(*this, Collider2D_collider.get(), LayerMask);
  if (takers.empty()) return;
  takers.front()->IncreaseAttribute(1.0f, attr::kItem, ItemSign);
  isDes = true;
}
