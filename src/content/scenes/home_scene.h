#pragma once
// The hub ("Home"): a safe, lit room with the way down into the dungeon, the HUD and room for the hub's
// characters. Other content furnishes it from its own files, at start-up, with the call below.
#include <functional>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct HudObjects;

/// The room's floor, in world units: x in [-halfWidth, halfWidth), y in [-halfHeight, halfHeight). The way
/// down stands at the middle of the top wall and the player starts below the centre; the rest is free.
struct HomeRoom {
  static constexpr int halfWidth = 10;
  static constexpr int halfHeight = 6;
  static glm::vec2 ExitPosition() { return {0.0f, static_cast<float>(halfHeight) - 1.0f}; }
  static glm::vec2 PlayerStart() { return {0.0f, -1.0f}; }
};

/// A step run each time the hub is built, after the room, the player and the HUD exist: it places the hub's
/// characters and fills the HUD areas it owns (gold label, item page, attribute sheet).
using HomeFurnishing = std::function<void(engine::Scene&, engine::GameObject& player, const HudObjects& hud)>;
/// Adds a furnishing step to every later load of the hub (content registers them: content::RegisterAll).
void AddHomeFurnishing(HomeFurnishing step);
