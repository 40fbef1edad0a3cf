#pragma once
// TileLayerRenderer: draws the TileLayer on its own object, one sprite (or plain colour square) per filled cell.
#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace engine {

class TileLayer;

class TileLayerRenderer : public Component {
 public:
  TileLayerRenderer() = default;
  ~TileLayerRenderer() override;

  /// Draw order among tile layers and sprites (floors low, e.g. -100; walls a bit higher). Tile layers draw
  /// before sprites of the same order, unless they sort with them.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Whether the layer's rows sort among the sprites of its order by their lower edge, as standing things do
  /// (walls, so characters pass behind and in front of them), instead of drawing whole before them.
  bool sortsWithSprites() const { return sortsWithSprites_; }
  void SetSortsWithSprites(bool on) { sortsWithSprites_ = on; }
  /// Multiplies every tile's colour (RGBA 0..1).
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 c) { color_ = c; }

  /// The layer it draws (the TileLayer on the same object), or nullptr.
  TileLayer* layer() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = -100;
  glm::vec4 color_{1.0f};
  bool sortsWithSprites_ = false;
};

}  // namespace engine
