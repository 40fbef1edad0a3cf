/*
 * Each frame compares the layers' summed versions with the last sum seen, and measures the filled
 * cells again just when it has changed.
 */
#include "content/scenes/camera_bounds.h"

#include <limits>

#include <glm/glm.hpp>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/object/tilemap.h"
#include "engine/object/transform.h"

void FloorCameraBounds::Update() {
  // Each live layer adds one more than its version, so a layer that disappears changes the sum
  // even at version 0.
  unsigned long long version = 0;
  for (const auto& ref : layers)
    if (const engine::TileLayer* layer = ref.get()) version += layer->version() + 1;
  if (version == seen_) return;
  seen_ = version;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& ref : layers) {
    const engine::TileLayer* layer = ref.get();
    if (!layer) continue;
    const glm::vec2 origin(layer->transform().position());
    for (const engine::TileLayer::Cell& c : layer->filledCells()) {
      lo = glm::min(lo, origin + glm::vec2(c.cell));
      // A cell covers one unit from its lower left corner: cell (3, 2) reaches to (4, 3).
      hi = glm::max(hi, origin + glm::vec2(c.cell) + 1.0f);
    }
  }
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  // The box is still inside out when no filled cell was found.
  if (lo.x > hi.x)
    camera->ClearBounds();
  else
    camera->SetBounds(lo, hi);
}

void KeepCameraOnFloor(engine::GameObject& camera, std::vector<engine::TileLayer*> layers) {
  auto* bounds = camera.AddComponent<FloorCameraBounds>();
  for (engine::TileLayer* layer : layers)
    if (layer) bounds->layers.emplace_back(layer);
}
