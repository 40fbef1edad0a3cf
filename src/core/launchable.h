#pragma once
// ILaunchable: what a launcher needs of a projectile it has just created, whichever kind of projectile it is.
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

class ILaunchable {
 public:
  virtual ~ILaunchable() = default;
  /// Aims the projectile as `target` is turned and stores its flight (speed × angle, not normalised) and what it
  /// does on a hit. Called in the frame the projectile is created, before its first frame.
  virtual void FireProjectile(engine::Transform* target, glm::vec2 angle, float speed, int faceDirection, float damage,
                              float knockbackStrength, glm::vec2 knockbackAngle) = 0;
};
