#include "dungeon/room_first_dungeon_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dungeon/dungeon_data.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon/wall_generator.h"
#include "engine/api.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Sizes a set's index for the partitions' rectangle and a small margin (walk rooms may spill further; the index
// grows for those), so filling a large floor does not regrow it again and again.
void ReserveAround(CellSet& cells, const std::vector<CellBox>& boxes) {
  if (boxes.empty()) return;
  glm::ivec2 lo(boxes[0].min), hi(boxes[0].min);
  for (const CellBox& b : boxes) {
    lo = glm::min(lo, glm::ivec2(b.min));
    hi = glm::max(hi, glm::ivec2(b.min + b.size) - 1);
  }
  cells.ReserveBox(lo - 2, hi + 2);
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

  engine::GameObject* body = player ? player.get() : engine::FindWithTag("Player");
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

  const CellSet corridors = ConnectRooms(std::move(roomCenters));
  ReserveAround(*data.Path, partitions_);
  data.Path->UnionWith(corridors);

  tilemapVisualizer->PaintFloorTiles(floor);
  tilemapVisualizer->PaintCorridorTilemapTiles(corridors);
  floor.UnionWith(corridors);
  WallGenerator::CreateWalls(floor, *tilemapVisualizer);
  return true;
}

CellSet RoomFirstDungeonGenerator::CreatRoomsRandomly(const std::vector<CellBox>& roomsList) {
  CellSet floor;
  ReserveAround(floor, roomsList);
  if (!randomWalkParamters) {
    engine::log::Error("{0} not found on {1}", "SimpleRandomWalkSO", name());
    return floor;
  }
  for (const CellBox& roomBounds : roomsList) {
    const auto roomFloor = RunRandomWalk(*randomWalkParamters, RoundedCenter(roomBounds));
    floor.UnionWith(*roomFloor);
  }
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
  glm::ivec2 lo = roomCenters[0], hi = roomCenters[0];
  for (glm::ivec2 c : roomCenters) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  corridors.ReserveBox(lo - 1, hi + 1);
  const auto first = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(roomCenters.size())));
  glm::ivec2 currentRoomCenter = roomCenters[first];
  roomCenters.erase(roomCenters.begin() + static_cast<std::ptrdiff_t>(first));
  while (!roomCenters.empty()) {
    const glm::ivec2 closest = FindClosestPointTo(currentRoomCenter, roomCenters);
    roomCenters.erase(std::find(roomCenters.begin(), roomCenters.end(), closest));
    corridors.UnionWith(CreateCorridor(currentRoomCenter, closest));
    currentRoomCenter = closest;
  }
  return corridors;
}

glm::ivec2 RoomFirstDungeonGenerator::FindClosestPointTo(glm::ivec2 currentRoomCenter,
                                                         const std::vector<glm::ivec2>& roomCenters) {
  glm::ivec2 closest{0, 0};
  float distance = std::numeric_limits<float>::max();
  for (glm::ivec2 position : roomCenters) {
    const float dx = static_cast<float>(position.x - currentRoomCenter.x);
    const float dy = static_cast<float>(position.y - currentRoomCenter.y);
    const float current = std::sqrt(dx * dx + dy * dy);
    if (current < distance) {
      distance = current;
      closest = position;
    }
  }
  return closest;
}

CellSet RoomFirstDungeonGenerator::CreateCorridor(glm::ivec2 currentRoomCenter, glm::ivec2 destination) {
  CellSet corridor;
  glm::ivec2 position = currentRoomCenter;
  const auto addBand = [&] {
    corridor.Add(position);
    corridor.Add(position + glm::ivec2(1, 1));
    corridor.Add(position - glm::ivec2(1, 1));
  };
  while (position.y != destination.y) {
    position.y += destination.y > position.y ? 1 : -1;
    addBand();
  }
  while (position.x != destination.x) {
    position.x += destination.x > position.x ? 1 : -1;
    addBand();
  }
  return corridor;
}
