#include "dungeon/room_data_extractor.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "dungeon/dungeon_data.h"
#include "engine/object/api.h"

namespace {

// One room's cells sorted out in floor order. A corner never stays in a near-wall list and a corridor cell never
// stays in the corner list, so both are left out as they are met; what remains is in floor order either way.
// The corners on corridor cells are kept apart, for a second analysis that must take them out of lists filled
// before.
struct Sorted {
  std::vector<glm::ivec2> up, down, left, right, corner, inner, cornerOnPath;
};

Sorted Classify(const CellSet& floor, const CellSet& path) {
  // Which list a cell joins is as good as random in floor order, so the cells are written to every list's
  // buffer without a branch and kept by advancing past them (corners, the rarer case, still branch).
  enum { kUp, kDown, kRight, kLeft, kInner, kCorner, kCornerOnPath, kLists };
  static thread_local std::vector<glm::ivec2> scratch[kLists];
  for (auto& s : scratch)
    if (s.size() < floor.size()) s.resize(floor.size());
  std::size_t n[kLists] = {};
  for (glm::ivec2 cell : floor) {
    const unsigned around = floor.Neighbours4(cell);
    const bool up = !(around & 1u), right = !(around & 2u), down = !(around & 4u), left = !(around & 8u);
    const int neighbours = 4 - up - down - right - left;
    if (neighbours <= 2) {
      const int list = path.Contains(cell) ? kCornerOnPath : kCorner;
      scratch[list][n[list]++] = cell;
      continue;
    }
    const bool keep[kInner + 1] = {up, down, right, left, neighbours == 4};
    for (int list = kUp; list <= kInner; ++list) {
      scratch[list][n[list]] = cell;
      n[list] += keep[list];
    }
  }
  const auto take = [&](int list) {
    return std::vector<glm::ivec2>(scratch[list].begin(), scratch[list].begin() + static_cast<std::ptrdiff_t>(n[list]));
  };
  return Sorted{take(kUp), take(kDown), take(kLeft), take(kRight), take(kCorner), take(kInner), take(kCornerOnPath)};
}

// Sorts the room's floor into its lists. Lists that already hold cells (a second analysis of the same rooms)
// are added to as the rules say: a cell that is a corner now or was one before leaves the near-wall lists, and
// no corner list keeps a corridor cell.
void SortRoom(Room& room, const CellSet& path) {
  Sorted s = Classify(room.FloorTiles(), path);
  CellSet* lists[] = {&room.NearWallTilesUp,    &room.NearWallTilesDown, &room.NearWallTilesLeft,
                      &room.NearWallTilesRight, &room.CornerTiles,       &room.InnerTiles};
  std::vector<glm::ivec2>* sorted[] = {&s.up, &s.down, &s.left, &s.right, &s.corner, &s.inner};
  const bool fresh = std::all_of(std::begin(lists), std::end(lists), [](const CellSet* l) { return l->empty(); });
  if (fresh) {
    for (std::size_t i = 0; i < std::size(lists); ++i) lists[i]->AssignDistinct(std::move(*sorted[i]));
    return;
  }
  CellSet corners = room.CornerTiles;
  corners.UnionWith(s.corner);
  corners.UnionWith(s.cornerOnPath);
  for (std::size_t i = 0; i < std::size(lists); ++i) lists[i]->UnionWith(*sorted[i]);
  for (CellSet* nearWall :
       {&room.NearWallTilesUp, &room.NearWallTilesDown, &room.NearWallTilesLeft, &room.NearWallTilesRight})
    nearWall->ExceptWith(corners);
  room.CornerTiles.ExceptWith(path);
}

}  // namespace

void RoomDataExtractor::OnCreate() {
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
}

void RoomDataExtractor::ProcessRooms() {
  if (!dungeonData) return;
  const CellSet& path = *dungeonData->Path;
  for (const auto& room : *dungeonData->Rooms) SortRoom(*room, path);
  OnFinishedRoomProcessing.Invoke();
  Invoke("RunEvent", 1.0f);
}

void RoomDataExtractor::RunEvent() {
  if (!OnFinishedRoomProcessing.empty()) OnFinishedRoomProcessing.Invoke();
}

const engine::OperationTable* RoomDataExtractor::Operations() const {
  static const auto table =
      engine::OperationTable(Component::Operations()).Add("RunEvent", &RoomDataExtractor::RunEvent);
  return &table;
}
