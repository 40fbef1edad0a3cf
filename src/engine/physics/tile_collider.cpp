/*
 * Turns the filled cells of a tile layer into a few rectangular polygons for physics. Everything
 * that reads the shape goes through Refresh, which compares the layer and its version with those
 * of the last build and runs MergeCells when either differs. The cached rectangles stay in cell
 * units; AppendShapes adds the offset and the object's position each time, so moving the object
 * needs no rebuild.
 */
#include "engine/physics/tile_collider.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/tilemap.h"
#include "engine/object/transform.h"

namespace engine {

namespace {
// Runs of filled cells along each row, then each run stacked onto the rectangle right below it when that one
// has exactly the same columns and ends on the row below.
std::vector<TileLayerCollider::Rect> MergeCells(std::vector<glm::ivec2> cells) {
  // Row order with duplicates removed is what the scan relies on: a repeated cell would break a
  // run, since each next x must be exactly one higher.
  std::sort(cells.begin(), cells.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

  std::vector<TileLayerCollider::Rect> rects;
  std::map<std::pair<int, int>, std::size_t> open;  // (first column, width) -> rectangle reaching the last row
  std::size_t i = 0;
  while (i < cells.size()) {
    const int y = cells[i].y;
    std::map<std::pair<int, int>, std::size_t> next;
    while (i < cells.size() && cells[i].y == y) {
      const int x0 = cells[i].x;
      int x1 = x0;
      ++i;
      while (i < cells.size() && cells[i].y == y && cells[i].x == x1 + 1) x1 = cells[i++].x;
      const std::pair<int, int> span{x0, x1 - x0 + 1};
      auto below = open.find(span);
      // The height test rejects a rectangle that stopped short of a gap. Cells
      // (0,0),(1,0),(0,1),(1,1) give one 2x2 rectangle, as 0 + 1 == 1; with row 2 instead of row
      // 1, 1 != 2 starts a new one.
      if (below != open.end() && rects[below->second].cell.y + rects[below->second].size.y == y) {
        ++rects[below->second].size.y;
        next[span] = below->second;
      } else {
        next[span] = rects.size();
        rects.push_back({glm::ivec2(x0, y), glm::ivec2(span.second, 1)});
      }
    }
    // Spans that found no match in this row drop out here, so they can't grow later.
    open = std::move(next);
  }
  return rects;
}
}  // namespace

const TileLayer* TileLayerCollider::layer() const {
  if (!layer_) layer_ = GetComponent<TileLayer>();
  return layer_.get();
}

void TileLayerCollider::Refresh() const {
  const TileLayer* l = layer();
  const std::uint64_t version = l ? l->version() : 0;
  // rectsVersion_ starts at the largest value, so the first call gets past this test even without
  // a layer.
  if (l == rectsLayer_ && version == rectsVersion_) return;
  std::vector<glm::ivec2> cells;
  if (l) {
    cells.reserve(l->filledCells().size());
    for (const TileLayer::Cell& c : l->filledCells()) cells.push_back(c.cell);
  }
  rects_ = MergeCells(std::move(cells));
  rectsLayer_ = l;
  rectsVersion_ = version;
  ++generation_;
}

const std::vector<TileLayerCollider::Rect>& TileLayerCollider::rectangles() const {
  Refresh();
  return rects_;
}

std::uint64_t TileLayerCollider::shapeVersion() const {
  Refresh();
  // generation_ makes the version differ after a rebuild even when the base part stays the same.
  return Collider2D::shapeVersion() + generation_;
}

Collider2D::Placement TileLayerCollider::placement() const {
  Placement p;
  p.translation = glm::vec2(transform().position());
  return p;
}

void TileLayerCollider::AppendShapes(const Placement& where, std::vector<Shape>& out) const {
  Refresh();
  out.reserve(out.size() + rects_.size());
  for (const Rect& r : rects_) {
    const glm::vec2 lo = glm::vec2(r.cell) + offset(), hi = lo + glm::vec2(r.size);
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.count = 4;
    for (int k = 0; k < 4; ++k) s.points[k] = where.linear * corners[k] + where.translation;
    out.push_back(s);
  }
}

}  // namespace engine
