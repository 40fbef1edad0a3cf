#pragma once
// TileLayerCollider: the solid (or trigger) shape of a tile layer's filled cells.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/object.h"
#include "engine/physics/collider2d.h"

namespace engine {

class TileLayer;

/// A collider made of the filled cells of the TileLayer on the same object, merged into rectangles (runs of a
/// row first, then equal runs of the rows above). Like the layer it follows the object's position but not its
/// rotation or scale; the offset moves it. After any change of the layer the rectangles are rebuilt before the
/// next physics step or query. Without a layer on its object it has no shape.
class TileLayerCollider : public Collider2D {
 public:
  /// A rectangle of cells: `cell` is its lower-left cell, `size` its width and height in cells.
  struct Rect {
    glm::ivec2 cell{0};
    glm::ivec2 size{0};
    bool operator==(const Rect&) const = default;
  };

  /// The merged rectangles for the layer as it is now, in row order (lowest row first, then left to right).
  const std::vector<Rect>& rectangles() const;

 protected:
  Placement placement() const override;
  void AppendShapes(const Placement& where, std::vector<Shape>& out) const override;
  std::uint64_t shapeVersion() const override;

 private:
  const TileLayer* layer() const;
  void Refresh() const;  // rebuilds rects_ when the layer moved on

  mutable Ref<TileLayer> layer_;  // the layer on the object, looked up again while there is none
  mutable std::vector<Rect> rects_;
  mutable const TileLayer* rectsLayer_ = nullptr;
  mutable std::uint64_t rectsVersion_ = ~std::uint64_t{0};
  mutable std::uint64_t generation_ = 0;  // moves on with every rebuild of rects_
};

}  // namespace engine
