/*
 * Both shorter overloads supply this component's own position and pass through the first one,
 * which does the instantiating.
 */
#include "core/particle_manager.h"

#include "engine/object/api.h"

engine::GameObject* ParticleManager::StartParticles(std::string_view particlePrefab, glm::vec3 position,
                                                    glm::quat rotation) {
  // The caller's z is dropped: (2, 3, 7) spawns at (2, 3, 0).
  return engine::Instantiate(particlePrefab, glm::vec3(position.x, position.y, 0.0f), rotation);
}

engine::GameObject* ParticleManager::StartParticles(std::string_view particlePrefab) {
  // glm::quat takes w first, so this is the identity rotation.
  return StartParticles(particlePrefab, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::GameObject* ParticleManager::StartParticlesWithRandomRotation(std::string_view particlePrefab) {
  const float angle = engine::Random::Range(0.0f, 360.0f);
  return StartParticles(particlePrefab, transform().position(),
                        engine::Transform::EulerToQuat(glm::vec3(0.0f, 0.0f, angle)));
}
