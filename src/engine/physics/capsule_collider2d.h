#pragma once
// CapsuleCollider2D: a rectangle with round ends.
#include "engine/physics/collider2d.h"

namespace engine {

enum class CapsuleDirection2D {
  Vertical,    ///< round ends at the top and the bottom
  Horizontal,  ///< round ends at the left and the right
};

/// A capsule that fills the box `size` (local units, default 0.5 x 1) centred on the offset: its round ends lie
/// along `direction`, their radius is half the size across it (at most half the size along it, so a capsule
/// shorter than it is wide is a circle of the smaller size).
class CapsuleCollider2D : public Collider2D {
 public:
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  void AppendShapes(const Placement& where, std::vector<Shape>& out) const override;

 private:
  glm::vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
