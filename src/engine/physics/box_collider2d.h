#pragma once
// BoxCollider2D: a rectangle.
#include "engine/physics/collider2d.h"

namespace engine {

/// A rectangle of `size` (local units, default 1 x 1) centred on the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size);

 protected:
  void AppendShapes(const Placement& where, std::vector<Shape>& out) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
