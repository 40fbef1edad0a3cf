#pragma once
// What a projectile, a lightning strike, an explosion or an enemy's melee blow does to one target it found.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

/// Damages the target's HP through its IDamageable and pushes it through its IKnockBackAble, each when it has one.
/// Returns whether it could take the damage.
bool StrikeTarget(engine::GameObject& target, float damage, glm::vec2 knockbackAngle, float knockbackStrength,
                  int direction);
