/*
 * Settles at creation whether this spot will ever fire, then waits for a collider on the player's
 * layer. A winning spot switches itself off and leaves one enemy, strengthened for the floor
 * reached, in its place.
 */
#include "dungeon/didian.h"

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "dungeon/floor_scaling.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"

void didian::OnCreate() {
  rd = std::make_unique<engine::PrivateRandom>();
  probability = rd->Next(1, 100);
  if (!baseStats) baseStats = PlayerStats();
}

void didian::OnTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().layer() != kPlayerLayer || probability > kReleaseRoll) return;
  // An empty list returns before the spot is switched off, so the warning repeats on each entry.
  if (entityObj.empty()) {
    engine::log::Warning("Spawn spot {0} has no enemy templates to release", name());
    return;
  }
  const std::string& kind = entityObj[static_cast<std::size_t>(rd->Next(0, static_cast<int>(entityObj.size())))];
  engine::GameObject* enemy = engine::Instantiate(kind, transform().position());
  gameObject().SetActive(false);
  // Retries the lookup in case creation found nothing.
  if (!baseStats) baseStats = PlayerStats();
  if (enemy) ApplyFloorScaling(*enemy, FloorReached(baseStats.get()));
}
