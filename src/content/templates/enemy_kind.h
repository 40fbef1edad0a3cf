#pragma once
// How an enemy template of a kind is put together: the type component with the kind's data
// (assets/data/enemies/<kind>/), the body with the kind's controller ("enemy_<kind>") and sprites
// ("<kind>_idle_0", …), the hit sound, the hit flash and the death drops. The six kinds and the bosses built on
// them share it.
#include <string>

#include "core/enemy_type.h"
#include "engine/object/game_object.h"

class Entity;

/// Everything but the type component, which `enemy` already is on `root` with its kind's records loaded.
void DressEnemy(engine::GameObject& root, Entity& enemy, const std::string& kind, EnemyType type, BuffEnemyType buff,
                float radius);

/// Adds the type component E of `kind` to `root` and dresses it; `radius` is its body's.
template <class E>
E* BuildKind(engine::GameObject& root, const std::string& kind, EnemyType type, BuffEnemyType buff,
             float radius = 0.35f) {
  E* enemy = root.AddComponent<E>();
  enemy->LoadData(kind);
  DressEnemy(root, *enemy, kind, type, buff, radius);
  return enemy;
}
