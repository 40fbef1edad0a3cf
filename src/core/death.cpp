#include "core/death.h"

#include "core/base_stats.h"
#include "core/core.h"
#include "core/particle_manager.h"
#include "core/scene_records.h"
#include "engine/object/api.h"

namespace {
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kSpacing = 0.4f;
}  // namespace

ParticleManager* Death::GetParticleManager() {
  if (!particleManager && core) core->GetCoreComponent(particleManager);
  return particleManager.get();
}

BaseStats* Death::GetStats() {
  if (!stats && core) core->GetCoreComponent(stats);
  return stats.get();
}

void Death::OnEnable() {
  BaseStats* s = GetStats();
  if (!s || s->BaseAttribute.empty()) return;
  zero_ = s->Attribute(attr::kBase, attr::kHP).OnCurrentValueZero.Subscribe(*this, [this] { Die(); });
}

void Death::OnDisable() { zero_.Remove(); }

void Death::Die() {
  const glm::vec3 p = transform().position();
  ParticleManager* particles = GetParticleManager();
  auto drop = [&](const std::string& prefab, glm::vec2 at) {
    if (particles)
      particles->StartParticles(prefab, at, kNoRotation);
    else
      engine::Instantiate(prefab, glm::vec3(at, 0.0f), kNoRotation);
  };

  for (std::size_t i = 0; i < dropSprites.size(); ++i)
    // The unit value may come out as exactly 1, so a sure drop (1) is made sure here.
    if (DropRange >= 1.0f || engine::Random::value() < DropRange)
      drop(dropSprites[i], glm::vec2(p.x, p.y + kSpacing * static_cast<float>(i)));

  BaseStats* s = GetStats();
  if (!s) return;
  const float floor = FloorReached(s);
  // A short gold list is a set-up error; it costs only the missing piles, not the rest of the hit that killed.
  auto pile = [&](std::size_t size, glm::vec2 at) {
    if (size < moneyPre.size())
      drop(moneyPre[size], at);
    else
      engine::log::Error("Death on '{}' has no gold pile {} (moneyPre holds {})", name(), size, moneyPre.size());
  };
  if (floor >= 0.0f) pile(0, glm::vec2(p.x - kSpacing, p.y));
  if (floor >= 50.0f) pile(1, glm::vec2(p.x + kSpacing, p.y));
  if (floor > 100.0f) pile(2, glm::vec2(p.x, p.y - kSpacing));
}
