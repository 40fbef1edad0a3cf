#include "dungeon/room_data_extractor.h"

#include <vector>

#include "dungeon/dungeon_data.h"
#include "engine/api.h"

namespace {

// One room's cells sorted out in floor order. A corner never stays in a near-wall list and a corridor cell never
// stays in the corner list, so both are left out as they are met; what remains is in floor order either way.
struct Sorted {
  std::vector<glm::ivec2> up, down, left, right, corner, inner;
};

Sorted Classify(const CellSet& floor, const CellSet& path) {
  // Which list a cell joins is as good as random in floor order, so the cells are written to every list's
  // buffer without a branch and kept by advancing past them (corners, the rarer case, still branch).
  enum { kUp, kDown, kRight, kLeft, kInner, kCorner, kLists };
  static thread_local std::vector<glm::ivec2> scratch[kLists];
  for (auto& s : scratch)
    if (s.size() < floor.size()) s.resize(floor.size());
  std::size_t n[kLists] = {};
  for (glm::ivec2 cell : floor) {
    const bool up = !floor.Contains(cell + glm::ivec2(0, 1));
    const bool down = !floor.Contains(cell + glm::ivec2(0, -1));
    const bool right = !floor.Contains(cell + glm::ivec2(1, 0));
    const bool left = !floor.Contains(cell + glm::ivec2(-1, 0));
    const int neighbours = 4 - up - down - right - left;
    if (neighbours <= 2) {
      if (!path.Contains(cell)) scratch[kCorner][n[kCorner]++] = cell;
      continue;
    }
    const bool keep[kInner + 1] = {up, down, right, left, neighbours == 4};
    for (int list = kUp; list <= kInner; ++list) {
      scratch[list][n[list]] = cell;
      n[list] += keep[list];
    }
  }
  const auto take = [&](int list) { return std::vector<glm::ivec2>(scratch[list].begin(), scratch[list].begin() + static_cast<std::ptrdiff_t>(n[list])); };
  return Sorted{take(kUp), take(kDown), take(kLeft), take(kRight), take(kCorner), take(kInner)};
}

void Fill(CellSet& target, std::vector<glm::ivec2> cells) {
  if (target.empty()) {
    target.AssignDistinct(std::move(cells));
  } else {
    target.UnionWith(cells);
  }
}

}  // namespace

void RoomDataExtractor::OnCreate() {
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
}

void RoomDataExtractor::ProcessRooms() {
  if (!dungeonData) return;
  const CellSet& path = *dungeonData->Path;
  for (const auto& roomPtr : *dungeonData->Rooms) {
    Room& room = *roomPtr;
    // Sets that already hold cells (a second analysis of the same rooms) are classified the long way, so
    // whatever else was put in them is treated as the rules say.
    const bool fresh = room.NearWallTilesUp.empty() && room.NearWallTilesDown.empty() &&
                       room.NearWallTilesLeft.empty() && room.NearWallTilesRight.empty() &&
                       room.CornerTiles.empty() && room.InnerTiles.empty();
    if (fresh) {
      Sorted s = Classify(room.FloorTiles(), path);
      Fill(room.NearWallTilesUp, std::move(s.up));
      Fill(room.NearWallTilesDown, std::move(s.down));
      Fill(room.NearWallTilesLeft, std::move(s.left));
      Fill(room.NearWallTilesRight, std::move(s.right));
      Fill(room.CornerTiles, std::move(s.corner));
      Fill(room.InnerTiles, std::move(s.inner));
      continue;
    }
    const CellSet& floor = room.FloorTiles();
    for (glm::ivec2 cell : floor) {
      int neighbours = 4;
      if (!floor.Contains(cell + glm::ivec2(0, 1))) {
        room.NearWallTilesUp.Add(cell);
        --neighbours;
      }
      if (!floor.Contains(cell + glm::ivec2(0, -1))) {
        room.NearWallTilesDown.Add(cell);
        --neighbours;
      }
      if (!floor.Contains(cell + glm::ivec2(1, 0))) {
        room.NearWallTilesRight.Add(cell);
        --neighbours;
      }
      if (!floor.Contains(cell + glm::ivec2(-1, 0))) {
        room.NearWallTilesLeft.Add(cell);
        --neighbours;
      }
      if (neighbours <= 2) {
        room.CornerTiles.Add(cell);
      } else if (neighbours == 4) {
        room.InnerTiles.Add(cell);
      }
    }
    room.NearWallTilesUp.ExceptWith(room.CornerTiles);
    room.NearWallTilesDown.ExceptWith(room.CornerTiles);
    room.NearWallTilesLeft.ExceptWith(room.CornerTiles);
    room.NearWallTilesRight.ExceptWith(room.CornerTiles);
    room.CornerTiles.ExceptWith(path);
  }
  OnFinishedRoomProcessing.Invoke();
  Invoke("RunEvent", 1.0f);
}

void RoomDataExtractor::RunEvent() {
  if (OnFinishedRoomProcessing.hasListeners()) OnFinishedRoomProcessing.Invoke();
}

const engine::OperationTable* RoomDataExtractor::Operations() const {
  static const auto table = engine::OperationTable(Component::Operations()).Add("RunEvent", &RoomDataExtractor::RunEvent);
  return &table;
}
