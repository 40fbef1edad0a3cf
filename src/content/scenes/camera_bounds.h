#pragma once
// Keeps the scene's camera inside the floor: the box of every cell the given tile layers fill, taken again
// whenever they are repainted (a dungeon floor is painted after its scene is built).
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class TileLayer;
}

/// On the camera's object. Without any filled cell the camera follows freely.
class FloorCameraBounds : public engine::Component {
 public:
  std::vector<engine::Ref<engine::TileLayer>> layers;

 protected:
  void Update() override;

 private:
  unsigned long long seen_ = ~0ull;  // the sum of the layers' versions last measured
};

/// Adds FloorCameraBounds over `layers` to the camera's object.
void KeepCameraOnFloor(engine::GameObject& camera, std::vector<engine::TileLayer*> layers);
