#pragma once
// The elite's aura: a two-tone ring on the ground under it and a crest over its head, painted by code. Each has
// a dark rim around a bright core, so it reads on pale and dark floors alike.
//   elite_aura_ring, elite_crest
namespace engine {
class GameObject;
}

/// Paints and registers the aura sprites (once; later calls do nothing).
void EnsureEliteArt();

/// Gives `enemy` its aura as an inactive child "EliteAura" (ring, crest, a red glow, a slow pulse); becoming an
/// elite shows it.
void AddEliteAura(engine::GameObject& enemy);
