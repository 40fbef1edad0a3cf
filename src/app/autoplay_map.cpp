/*
 * Turns a scene's tile layers and still colliders into a set of floor cells and runs a weighted
 * grid search over them. FromScene or FromCells fills that set once; Close and Reopen then change
 * a second set of temporary closures. Path, NearestWalkable and WallCost all ask Open, which wants
 * a cell in the first set and not in the second, so a closure counts from the next query on.
 * Walkable looks at the floor set alone.
 */
#include "app/autoplay_map.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>

#include "engine/object/api.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/tile_collider.h"
#include "engine/object/scene.h"
#include "engine/object/tilemap.h"

namespace {

/// Whether a collider stands still in the way: not a trigger, not a wall layer (read from the tiles), not a
/// body that moves (the player, enemies).
bool StandsInTheWay(const engine::Collider2D& c) {
  if (c.isTrigger() || dynamic_cast<const engine::TileLayerCollider*>(&c)) return false;
  const engine::Rigidbody2D* body = c.attachedRigidbody();
  return !body || body->bodyType() == engine::BodyType::Static;
}

}  // namespace

// Floor, not a plain cast, keeps negative positions right: x = -0.5 belongs to cell -1, while a
// cast would give 0.
glm::ivec2 WalkMap::CellOf(glm::vec2 p) {
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

WalkMap WalkMap::FromScene() {
  WalkMap map;
  std::vector<const engine::TileLayer*> ground, solid;
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects()) {
    if (!go->activeInHierarchy()) continue;
    if (const auto* layer = go->GetComponent<engine::TileLayer>())
      (go->GetComponent<engine::TileLayerCollider>() ? solid : ground).push_back(layer);
  }
  for (const engine::TileLayer* layer : ground)
    for (const auto& c : layer->filledCells()) {
      if (std::any_of(solid.begin(), solid.end(), [&](const engine::TileLayer* s) { return s->HasTile(c.cell); }))
        continue;
      map.cells_.insert(Key(c.cell));
    }
  // Props, chests and characters: a cell whose middle part is covered by something solid is closed for good.
  std::vector<std::int64_t> covered;
  // Keys to drop are gathered first, since erasing from the set inside this loop would invalidate
  // the iterator in use.
  for (const std::int64_t key : map.cells_) {
    const glm::ivec2 cell(static_cast<int>(key >> 32), static_cast<int>(static_cast<std::int32_t>(key)));
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(Centre(cell), glm::vec2(0.6f), 0.0f))
      if (StandsInTheWay(*c)) {
        covered.push_back(key);
        break;
      }
  }
  for (const std::int64_t key : covered) map.cells_.erase(key);
  return map;
}

WalkMap WalkMap::FromCells(const std::vector<glm::ivec2>& cells) {
  WalkMap map;
  for (const glm::ivec2 c : cells) map.cells_.insert(Key(c));
  return map;
}

bool WalkMap::Walkable(glm::ivec2 cell) const { return cells_.contains(Key(cell)); }

bool WalkMap::Open(glm::ivec2 cell) const { return Walkable(cell) && !closed_.contains(Key(cell)); }

// Looks at the 3 x 3 block with the cell itself in the middle and charges one flat toll, however
// many cells are closed: a straight step along a wall costs 10 + 6 = 16.
int WalkMap::WallCost(glm::ivec2 cell) const {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (!Open(cell + glm::ivec2(dx, dy))) return 6;
  return 0;
}

glm::ivec2 WalkMap::NearestWalkable(glm::ivec2 cell, int radius) const {
  if (Open(cell)) return cell;
  glm::ivec2 best = cell;
  int bestDistance = 1 << 30;
  for (int dx = -radius; dx <= radius; ++dx)
    for (int dy = -radius; dy <= radius; ++dy) {
      const glm::ivec2 c = cell + glm::ivec2(dx, dy);
      const int d = dx * dx + dy * dy;
      // The strict comparison keeps the first of equally near cells. With nothing open in the
      // square the input cell comes back unchanged, so the result may still be closed.
      if (d < bestDistance && Open(c)) {
        bestDistance = d;
        best = c;
      }
    }
  return best;
}

std::vector<glm::ivec2> WalkMap::Path(glm::ivec2 from, glm::ivec2 to) const {
  if (!Open(to)) return {};
  // A* with costs in tenths of a cell: 10 straight, 14 diagonal, plus a toll for hugging walls.
  struct Node {
    int f;
    std::int64_t key;
    bool operator>(const Node& o) const { return f != o.f ? f > o.f : key > o.key; }
  };
  // The exact cost on open floor without tolls: dx = 3, dy = 1 gives 30 + 4 = 34, the same as one
  // diagonal (14) and two straight steps (20). Tolls and detours only add to that, so the estimate
  // never exceeds the true cost and the first route to reach the goal is a cheapest one.
  auto heuristic = [&](glm::ivec2 c) {
    const int dx = std::abs(c.x - to.x), dy = std::abs(c.y - to.y);
    return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
  };
  auto cellOf = [](std::int64_t key) {
    return glm::ivec2(static_cast<int>(key >> 32), static_cast<int>(static_cast<std::int32_t>(key)));
  };
  std::unordered_map<std::int64_t, int> cost{{Key(from), 0}};
  std::unordered_map<std::int64_t, std::int64_t> cameFrom;
  std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
  open.push({heuristic(from), Key(from)});
  constexpr glm::ivec2 kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  while (!open.empty()) {
    const Node n = open.top();
    open.pop();
    const glm::ivec2 c = cellOf(n.key);
    if (c == to) {
      std::vector<glm::ivec2> path{to};
      // The start has no cameFrom entry, because no later route can beat its cost of 0, so the
      // walk back must stop there.
      for (std::int64_t k = n.key; k != Key(from);) {
        k = cameFrom.at(k);
        path.push_back(cellOf(k));
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
    const int g = cost.at(n.key);
    // A cell reached more cheaply is pushed again, not updated in place; its older entry surfaces
    // later with too high an f.
    if (n.f > g + heuristic(c)) continue;  // a stale entry
    for (const glm::ivec2 step : kSteps) {
      const glm::ivec2 next = c + step;
      if (!Open(next)) continue;
      const bool diagonal = step.x != 0 && step.y != 0;
      if (diagonal && (!Open({c.x + step.x, c.y}) || !Open({c.x, c.y + step.y}))) continue;
      const int ng = g + (diagonal ? 14 : 10) + WallCost(next);
      const auto it = cost.find(Key(next));
      if (it != cost.end() && it->second <= ng) continue;
      cost[Key(next)] = ng;
      cameFrom[Key(next)] = n.key;
      open.push({ng + heuristic(next), Key(next)});
    }
  }
  return {};
}
