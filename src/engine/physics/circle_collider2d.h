#pragma once
// CircleCollider2D: a circle.
#include "engine/physics/collider2d.h"

namespace engine {

/// A circle of `radius` (local units, default 0.5) centred on the offset. Its world radius is scaled by the
/// larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void AppendShapes(const Placement& where, std::vector<Shape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
