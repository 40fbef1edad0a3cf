#pragma once
// Up_Wall: an arrow launcher on a wall. It watches a line in front of it and, while the player is on it, lets
// an arrow fall every shootTime seconds (the first at once).
#include <string>

#include <glm/glm.hpp>

#include "engine/object/component.h"

class Up_Wall : public engine::Component {
 public:
  /// Template of the arrow.
  std::string arrowTemplate;
  /// Seconds between shots.
  float shootTime = 1.5f;
  /// Game time before which it does not fire.
  float startTime = 0.0f;
  /// Layers of the watched line.
  int player = 0;
  /// End of the watched line, relative to the launcher.
  glm::vec3 endPos{0.0f, -6.0f, 0.0f};

 protected:
  void Update() override;
};
