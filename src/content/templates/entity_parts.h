#pragma once
// Pieces the player's and the training dummies' templates share: the Core with its components laid out as the
// entity core expects (each core component on a child of the Core's object), and the floating-number canvas.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/game_object.h"

class BaseStats;
class Core;
class DamageReceiver;

struct EntityCoreParts {
  Core* core = nullptr;
  BaseStats* stats = nullptr;
  DamageReceiver* damageReceiver = nullptr;
  engine::GameObject* hurtObject = nullptr;
};

/// Adds "Core" under `root` with "Stats" (attributes read from the data asset `statsAsset`), "Movement",
/// "CollisionSenses", "Combat" (damage, knockback and poise receivers on a trigger hurt box of `hurtSize`,
/// centred `hurtOffset` above the root, on the root's layer) and "ParticleManager", plus a world-space
/// "NumberCanvas" for the floating numbers.
/// The floating numbers' look: what the player loses in red (damage taken), what anyone else loses in gold
/// (damage dealt), mana in a light blue that reads on a dark floor; regeneration ticks show no number.
/// AddEntityCore gives the others' look.
void StyleFloatingNumbers(DamageReceiver& receiver, bool isPlayer);

EntityCoreParts AddEntityCore(engine::GameObject& root, const std::string& statsAsset, glm::vec2 hurtSize,
                              glm::vec2 hurtOffset, float numberHeight);
