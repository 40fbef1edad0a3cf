#pragma once
// The training ground ("training"): a fenced yard where the player runs, back-jumps and chains the sword combo
// on training dummies. Other content adds what it wants to have fought there (enemies, props) from its own
// files, at start-up, with the two calls below.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
class TileLayer;
struct Tile;
}  // namespace engine

/// A fence around the yard's inside cells [-halfWidth, halfWidth) x [-halfHeight, halfHeight), one cell out.
void PaintFence(engine::TileLayer& layer, int halfWidth, int halfHeight, const engine::Tile* fence);

/// One object of the yard: a template built at a position when the scene loads.
struct TrainingSpawn {
  std::string templateName;
  glm::vec2 position{0.0f};
};
/// Adds a spawn to every later load of the training scene (content registers them: content::RegisterAll).
void AddTrainingSpawn(TrainingSpawn spawn);
/// Adds a step that runs after the yard, the player and the spawns are built, with the player's object.
void AddTrainingSceneStep(std::function<void(engine::Scene&, engine::GameObject& player)> step);
