#pragma once
// What a projectile, a lightning strike or an explosion does to one target it found.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

/// Damages the target's HP through its IDamageable and pushes it through its IKnockBackAble, each when it has one.
void StrikeTarget(engine::GameObject& target, float damage, glm::vec2 knockbackAngle, float knockbackStrength,
                  int direction);
