#include "dungeon/room_first_dungeon_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "core/scene_records.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon/wall_generator.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Sizes a set's index for the partitions' rectangle and a small margin (walk rooms may spill further; the index
// grows for those), so filling a large floor does not regrow it again and again.
void ReserveAround(CellSet& cells, const std::vector<CellBox>& boxes) {
  if (boxes.empty()) return;
  CellBounds box;
  for (const CellBox& b : boxes) {
    box.Include(glm::ivec2(b.min));
    box.Include(glm::ivec2(b.min + b.size) - 1);
  }
  cells.ReserveBox(box.lo - 2, box.hi + 2);
}

// The distance the chain compares: single precision, as the rule says.
float CenterDistance(glm::ivec2 a, glm::ivec2 b) {
  const float dx = static_cast<float>(a.x) - static_cast<float>(b.x);
  const float dy = static_cast<float>(a.y) - static_cast<float>(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

// The centres not yet joined, in square buckets. Nearest() gives what a scan of the remaining list in order
// would: the smallest distance, and of equal ones the centre that comes first.
class NearestCenters {
 public:
  NearestCenters(const std::vector<glm::ivec2>& centers, glm::ivec2 lo, glm::ivec2 hi)
      : centers_(centers), lo_(lo), left_(centers.size()) {
    const double area = double(hi.x - lo.x + 1) * double(hi.y - lo.y + 1);
    side_ = std::max(1, static_cast<int>(std::sqrt(area / static_cast<double>(centers.size())) * 2.0));
    cols_ = (hi.x - lo.x) / side_ + 1;
    rows_ = (hi.y - lo.y) / side_ + 1;
    buckets_.resize(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
    for (std::size_t i = 0; i < centers.size(); ++i) buckets_[BucketOf(centers[i])].push_back(i);
  }
  bool empty() const { return left_ == 0; }
  void Remove(std::size_t i) {
    auto& b = buckets_[BucketOf(centers_[i])];
    b.erase(std::find(b.begin(), b.end(), i));
    --left_;
  }
  std::size_t Nearest(glm::ivec2 from) const {
    const glm::ivec2 home((from.x - lo_.x) / side_, (from.y - lo_.y) / side_);
    std::size_t best = centers_.size();
    float bestDistance = std::numeric_limits<float>::max();
    const int reach = std::max(cols_, rows_);
    for (int ring = 0; ring <= reach; ++ring) {
      for (int by = home.y - ring; by <= home.y + ring; ++by)
        for (int bx = home.x - ring; bx <= home.x + ring; ++bx) {
          if (std::max(std::abs(bx - home.x), std::abs(by - home.y)) != ring) continue;  // the ring's edge only
          if (bx < 0 || by < 0 || bx >= cols_ || by >= rows_) continue;
          for (std::size_t i : buckets_[static_cast<std::size_t>(by) * cols_ + bx]) {
            const float d = CenterDistance(centers_[i], from);
            if (d < bestDistance || (d == bestDistance && i < best)) {
              bestDistance = d;
              best = i;
            }
          }
        }
      // Buckets further out are at least `ring` sides away; one cell of slack covers rounding.
      if (best < centers_.size() && static_cast<float>(ring) * static_cast<float>(side_) > bestDistance + 1.0f) break;
    }
    return best;
  }

 private:
  std::size_t BucketOf(glm::ivec2 c) const {
    return static_cast<std::size_t>((c.y - lo_.y) / side_) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>((c.x - lo_.x) / side_);
  }
  const std::vector<glm::ivec2>& centers_;
  glm::ivec2 lo_;
  int side_ = 1, cols_ = 1, rows_ = 1;
  std::size_t left_;
  std::vector<std::vector<std::size_t>> buckets_;
};

// Adds the corridor's band to `cells` as CreateCorridor lays it out. Adding each cell of the band straight into
// a larger set gives what adding the corridor's own set would: its cells in first-laid order, less those the set
// already holds.
void AddCorridorTo(CellSet& cells, glm::ivec2 currentRoomCenter, glm::ivec2 destination) {
  glm::ivec2 position = currentRoomCenter;
  const auto addBand = [&] {
    cells.Add(position);
    cells.Add(position + glm::ivec2(1, 1));
    cells.Add(position - glm::ivec2(1, 1));
  };
  while (position.y != destination.y) {
    position.y += destination.y > position.y ? 1 : -1;
    addBand();
  }
  while (position.x != destination.x) {
    position.x += destination.x > position.x ? 1 : -1;
    addBand();
  }
}

glm::ivec2 CellUnder(glm::vec2 p) { return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }

// The cells a body covers when it stands at `at`: those under its solid colliders, or the cell under it.
CellSet BodyCellsAt(engine::GameObject& body, glm::vec2 at) {
  CellSet cells;
  const glm::vec2 now(body.transform().position());
  for (const engine::Collider2D* col : body.GetComponents<engine::Collider2D>()) {
    if (col->isTrigger() || !col->enabled()) continue;
    const engine::Bounds2D b = col->bounds();
    // A body touching a cell's edge does not stand on it.
    const glm::ivec2 lo = CellUnder(b.min - now + at), hi = CellUnder(b.max - now + at - glm::vec2(1e-4f));
    for (int x = lo.x; x <= hi.x; ++x)
      for (int y = lo.y; y <= hi.y; ++y) cells.Add({x, y});
  }
  if (cells.empty()) cells.Add(CellUnder(at));
  return cells;
}

bool AllIn(const CellSet& cells, const CellSet& floor) {
  return std::all_of(cells.begin(), cells.end(), [&](glm::ivec2 c) { return floor.Contains(c); });
}

}  // namespace

void RoomFirstDungeonGenerator::RunProceduralGeneration() {
  if (!CreateRooms()) return;
  if (roomDataExtractor) roomDataExtractor->ProcessRooms();
  dungeonData = engine::FindObjectOfType<DungeonData>();
  if (!dungeonData) dungeonData = gameObject().AddComponent<DungeonData>();
}

void RoomFirstDungeonGenerator::Update() {
  if (changeScene) changeScene->transform().SetPosition(glm::vec3(levelPosition.x, levelPosition.y, 0.0f));
}

void RoomFirstDungeonGenerator::PlaceBody(engine::GameObject& body, glm::vec2 position) {
  // A physics body is moved through the body, so the physics world sees the jump at once.
  if (auto* rigidbody = body.GetComponent<engine::Rigidbody2D>()) {
    rigidbody->SetPosition(position);
    return;
  }
  const glm::vec3 at = body.transform().position();
  body.transform().SetPosition(glm::vec3(position.x, position.y, at.z));
}

bool RoomFirstDungeonGenerator::CreateRooms() {
  const CellBox space{{startPosition.x, startPosition.y, 0}, {dungeonWidth, dungeonHeight, 0}};
  partitions_ = ProceduralGenerationAlgorithms::BinarySpacePartitioning(space, minRoomWidth, minRoomHeight);
  if (partitions_.empty()) {
    engine::log::Error(
        "The dungeon rectangle {0} x {1} is smaller than the minimum room size {2} x {3}: no floor was generated",
        dungeonWidth, dungeonHeight, minRoomWidth, minRoomHeight);
    return false;
  }

  engine::GameObject* body = player ? player.get() : engine::FindWithTag(tags::kPlayer);
  if (body) {
    const glm::vec3 first = partitions_.front().center();
    PlaceBody(*body, glm::vec2(first.x, first.y));
  } else {
    engine::log::Warning("{0} not found on {1}", "Player", name());
  }
  const glm::vec3 last = partitions_.back().center();
  levelPosition = glm::vec2(last.x, last.y);

  DungeonData& data = ResolveDungeonData();
  data.Reset();

  CellSet floor = randomWalkRooms ? CreatRoomsRandomly(partitions_) : CreateSimpleRooms(partitions_);

  std::vector<glm::ivec2> roomCenters;
  roomCenters.reserve(partitions_.size());
  for (const CellBox& room : partitions_) roomCenters.push_back(RoundedCenter(room));

  CellSet corridors = ConnectRooms(std::move(roomCenters));
  const CellSet* laid = &corridors;
  if (data.Path->empty()) {
    // What adding them would give: the same cells in the same order. The path keeps the corridors' own set.
    *data.Path = std::move(corridors);
    laid = data.Path.get();
  } else {
    ReserveAround(*data.Path, partitions_);
    data.Path->UnionWith(corridors);
  }

  tilemapVisualizer->PaintFloorTiles(floor);
  tilemapVisualizer->PaintCorridorTilemapTiles(*laid);
  floor.UnionWith(*laid);
  WallGenerator::CreateWalls(floor, *tilemapVisualizer);
  SettleStartAndExit(body, floor, data);
  data.WalkableCells = std::move(floor);
  return true;
}

void RoomFirstDungeonGenerator::SettleStartAndExit(engine::GameObject* body, const CellSet& floor, DungeonData& data) {
  // The player stands on its partition's centre and the exit on the last one's, but the rooms grow from the
  // rounded centres: a centre can lie on a wall beside the room. Such a start or exit moves to the middle of
  // its room's first cell, where every walk room begins (a plain room with a margin wider than its partition has
  // no floor there either; then nothing moves).
  const auto roomStart = [&](const CellBox& box) -> std::optional<glm::vec2> {
    const glm::ivec2 cell = RoundedCenter(box);
    if (!floor.Contains(cell)) return std::nullopt;
    return glm::vec2(cell) + 0.5f;
  };
  if (body) {
    glm::vec2 at(body->transform().position());
    CellSet cells = BodyCellsAt(*body, at);
    if (!AllIn(cells, floor))
      if (const auto inRoom = roomStart(partitions_.front())) {
        at = *inRoom;
        PlaceBody(*body, at);
        cells = BodyCellsAt(*body, at);
      }
    data.StartCell = CellUnder(at);
    data.StartBodyCells = std::move(cells);
  }
  if (!floor.Contains(CellUnder(levelPosition)))
    if (const auto inRoom = roomStart(partitions_.back())) levelPosition = *inRoom;
  // A rectangle that splits into one partition only has one room, and its centre is the start: the exit would
  // wait under the player's feet and the floor would end before it began. It goes to the cell of the room
  // farthest from the start instead (the first such cell in the floor's order).
  if (partitions_.size() == 1 && body) {
    const glm::vec2 start(body->transform().position());
    float farthest = -1.0f;
    for (const glm::ivec2 cell : floor) {
      const float d = glm::length(glm::vec2(cell) + 0.5f - start);
      if (d > farthest) {
        farthest = d;
        levelPosition = glm::vec2(cell) + 0.5f;
      }
    }
  }
  data.ExitCell = CellUnder(levelPosition);
}

const SimpleRandomWalkSO* RoomFirstDungeonGenerator::NextRoomWalk() const {
  if (roomWalks.empty()) return randomWalkParamters.get();
  if (roomWalks.size() == 1) return roomWalks.front().walk.get();
  int total = 0;
  for (const RoomWalk& w : roomWalks) total += std::max(w.weight, 0);
  int pick = engine::Random::Range(0, std::max(total, 1));
  for (const RoomWalk& w : roomWalks) {
    pick -= std::max(w.weight, 0);
    if (pick < 0) return w.walk.get();
  }
  return roomWalks.back().walk.get();
}

CellSet RoomFirstDungeonGenerator::CreatRoomsRandomly(const std::vector<CellBox>& roomsList) {
  CellSet floor;
  ReserveAround(floor, roomsList);
  if (!randomWalkParamters && roomWalks.empty()) {
    engine::log::Error("{0} not found on {1}", "SimpleRandomWalkSO", name());
    return floor;
  }
  // Every room is walked first, then the rooms are joined: the same draws in the same order (joining draws
  // nothing), and the floor's cell list is sized once for all of them instead of regrowing (and copying) as
  // the rooms arrive.
  std::vector<std::shared_ptr<CellSet>> rooms;
  rooms.reserve(roomsList.size());
  std::size_t cells = 0;
  for (const CellBox& roomBounds : roomsList) {
    rooms.push_back(RunRandomWalk(*NextRoomWalk(), RoundedCenter(roomBounds)));
    cells += rooms.back()->size();
  }
  floor.Reserve(cells);
  // Walks may spill past their partitions: the index is sized for where they went, once, before any is added.
  CellBounds spill;
  for (const auto& roomFloor : rooms) {
    if (roomFloor->empty()) continue;
    const CellBounds box = CellBounds::Of(*roomFloor);
    spill.Include(box.lo);
    spill.Include(box.hi);
  }
  if (!spill.empty) floor.ReserveBox(spill.lo, spill.hi);
  for (const auto& roomFloor : rooms) floor.UnionWith(*roomFloor);
  return floor;
}

CellSet RoomFirstDungeonGenerator::CreateSimpleRooms(const std::vector<CellBox>& roomsList) const {
  CellSet floor;
  ReserveAround(floor, roomsList);
  for (const CellBox& room : roomsList)
    for (int col = offset; col < room.size.x - offset; ++col)
      for (int row = offset; row < room.size.y - offset; ++row) floor.Add({room.min.x + col, room.min.y + row});
  return floor;
}

CellSet RoomFirstDungeonGenerator::ConnectRooms(std::vector<glm::ivec2> roomCenters) {
  CellSet corridors;
  if (roomCenters.empty()) return corridors;
  const CellBounds centres = CellBounds::Of(roomCenters);
  corridors.ReserveBox(centres.lo - 1, centres.hi + 1);
  const auto first = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(roomCenters.size())));
  glm::ivec2 currentRoomCenter = roomCenters[first];
  if (roomCenters.size() <= kLinearSearchRooms) {
    roomCenters.erase(roomCenters.begin() + static_cast<std::ptrdiff_t>(first));
    while (!roomCenters.empty()) {
      const glm::ivec2 closest = FindClosestPointTo(currentRoomCenter, roomCenters);
      roomCenters.erase(std::find(roomCenters.begin(), roomCenters.end(), closest));
      AddCorridorTo(corridors, currentRoomCenter, closest);
      currentRoomCenter = closest;
    }
    return corridors;
  }
  // Many rooms: the same chain, with the nearest remaining centre found through buckets instead of a scan of
  // every centre (which would make large floors quadratic).
  NearestCenters remaining(roomCenters, centres.lo, centres.hi);
  remaining.Remove(first);
  while (!remaining.empty()) {
    const std::size_t next = remaining.Nearest(currentRoomCenter);
    remaining.Remove(next);
    AddCorridorTo(corridors, currentRoomCenter, roomCenters[next]);
    currentRoomCenter = roomCenters[next];
  }
  return corridors;
}

glm::ivec2 RoomFirstDungeonGenerator::FindClosestPointTo(glm::ivec2 currentRoomCenter,
                                                         const std::vector<glm::ivec2>& roomCenters) {
  glm::ivec2 closest{0, 0};
  float distance = std::numeric_limits<float>::max();
  for (glm::ivec2 position : roomCenters) {
    const float current = CenterDistance(position, currentRoomCenter);
    if (current < distance) {
      distance = current;
      closest = position;
    }
  }
  return closest;
}

CellSet RoomFirstDungeonGenerator::CreateCorridor(glm::ivec2 currentRoomCenter, glm::ivec2 destination) {
  CellSet corridor;
  AddCorridorTo(corridor, currentRoomCenter, destination);
  return corridor;
}
