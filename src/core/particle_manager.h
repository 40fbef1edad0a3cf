#pragma once
// ParticleManager: creates particle and drop instances at the entity.
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/core_component.h"

namespace engine {
class GameObject;
}

class ParticleManager : public CoreComponent {
 public:
  /// An instance of the template at (position.x, position.y, 0) with `rotation`; null (and an error) when the
  /// template is unknown.
  engine::GameObject* StartParticles(std::string_view particlePrefab, glm::vec3 position, glm::quat rotation);
  engine::GameObject* StartParticles(std::string_view particlePrefab, glm::vec2 position, glm::quat rotation) {
    return StartParticles(particlePrefab, glm::vec3(position, 0.0f), rotation);
  }
  /// At this manager's own position, no rotation.
  engine::GameObject* StartParticles(std::string_view particlePrefab);
  /// At its own position, turned about the screen axis by a random angle in [0, 360] degrees.
  engine::GameObject* StartParticlesWithRandomRotation(std::string_view particlePrefab);
};
