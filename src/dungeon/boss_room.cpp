#include "dungeon/boss_room.h"

#include <cmath>
#include <optional>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/floor_scaling.h"
#include "dungeon/prop_placement_manager.h"
#include "engine/object/api.h"
#include "engine/data/assets.h"

namespace {
constexpr const char* kDataFile = "data/dungeon/bosses.json";
// The boss keeps this far from the stairs when its room allows, so the player does not meet it on them.
constexpr float kExitClearance = 3.0f;

glm::ivec2 CellUnder(const engine::GameObject& go) {
  const glm::vec3 p = go.transform().position();
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

/// The cell of `room` for the boss: free floor with as much open floor round it as the room has (the boss is
/// wide), clear of the exit when the room allows, nearest the room's centre; none when no floor cell is free.
std::optional<glm::ivec2> BossCell(const Room& room, const DungeonData& data) {
  CellSet taken;
  taken.UnionWith(room.PropPositions);
  for (const auto& enemy : room.EnemiesInTheRoom)
    if (enemy) taken.Add(CellUnder(*enemy));
  const CellSet& floor = room.FloorTiles();
  const auto openAround = [&](glm::ivec2 c) {
    int open = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const glm::ivec2 n = c + glm::ivec2(dx, dy);
        open += (dx || dy) && floor.Contains(n) && !room.PropPositions.Contains(n);
      }
    return open;
  };
  const auto distance = [](glm::ivec2 a, glm::ivec2 b) { return glm::length(glm::vec2(a - b)); };
  struct Rank {
    int open;
    bool clear;
    float fromCentre;
  };
  const auto better = [](const Rank& a, const Rank& b) {
    if (a.open != b.open) return a.open > b.open;
    if (a.clear != b.clear) return a.clear;
    return a.fromCentre < b.fromCentre;
  };
  std::optional<glm::ivec2> best;
  Rank bestRank{};
  for (glm::ivec2 c : floor) {
    if (taken.Contains(c) || data.StartBodyCells.Contains(c) || (data.ExitCell && c == *data.ExitCell)) continue;
    const Rank rank{openAround(c), !data.ExitCell || distance(c, *data.ExitCell) >= kExitClearance,
                    distance(c, room.RoomCenterPos)};
    if (!best || better(rank, bestRank)) {
      best = c;
      bestRank = rank;
    }
  }
  return best;
}
}  // namespace

std::shared_ptr<const BossFloorData> BossFloorData::Shipped() { return engine::GetAsset<BossFloorData>(kDataFile); }

bool IsBossFloor(float floorValue, int every) {
  if (every <= 0 || !(floorValue >= 1.0f) || std::isinf(floorValue)) return false;
  // In floating point, so that a floor value past any integer's range (an edited save) is still answered.
  return std::fmod(std::floor(static_cast<double>(floorValue)), static_cast<double>(every)) == 0.0;
}

std::string BossOfFloor(float floorValue, const BossFloorData& data) {
  if (!IsBossFloor(floorValue, data.every) || data.bosses.empty()) return {};
  const double turn = std::floor(static_cast<double>(floorValue)) / data.every - 1.0;
  const double index = std::fmod(turn, static_cast<double>(data.bosses.size()));
  return data.bosses[static_cast<std::size_t>(index)];
}

int BossRoomIndex(const DungeonData& data) {
  const DungeonData::RoomList& rooms = *data.Rooms;
  if (rooms.size() < 2) return -1;
  if (data.ExitCell)
    for (std::size_t i = 1; i < rooms.size(); ++i)
      if (rooms[i]->FloorTiles().Contains(*data.ExitCell)) return static_cast<int>(i);
  const glm::vec2 start = data.StartCell ? glm::vec2(*data.StartCell) : glm::vec2(rooms.front()->RoomCenterPos);
  int best = 1;
  for (std::size_t i = 1; i < rooms.size(); ++i)
    if (glm::length(glm::vec2(rooms[i]->RoomCenterPos) - start) >
        glm::length(glm::vec2(rooms[static_cast<std::size_t>(best)]->RoomCenterPos) - start))
      best = static_cast<int>(i);
  return best;
}

void BossRoom::OnCreate() {
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
  if (!baseStats) baseStats = PlayerStats();
}

void BossRoom::ListenTo(PropPlacementManager& props) {
  source_ = props.OnFinished.Subscribe(*this, [this] { PlaceBoss(); });
}

bool BossRoom::bossFloor() const {
  if (!baseStats) return false;
  return !BossOfFloor(FloorReached(baseStats.get()), data).empty();
}

void BossRoom::PlaceBoss() {
  if (!dungeonData) return;
  if (placed_) {
    KeepTheRoomToTheBoss();  // the room placer has come round again
    return;
  }
  if (!baseStats) baseStats = PlayerStats();
  const float floorValue = FloorReached(baseStats.get());
  const std::string kind = BossOfFloor(floorValue, data);
  if (kind.empty()) return;
  const int index = BossRoomIndex(*dungeonData);
  if (index < 0) {
    engine::log::Warning("Floor {0} should end in a boss, but it has no room to hold one", floorValue);
    return;
  }
  Room& room = *(*dungeonData->Rooms)[static_cast<std::size_t>(index)];
  const std::optional<glm::ivec2> cell = BossCell(room, *dungeonData);
  if (!cell) {
    engine::log::Warning("Floor {0} should end in a boss, but room {1} has no open floor for it", floorValue, index);
    return;
  }
  engine::GameObject* made = engine::Instantiate(kind);
  if (!made) return;  // the engine has said which template is missing
  placed_ = true;
  ApplyFloorScaling(*made, floorValue);
  made->transform().SetPosition({cell->x + 0.5f, cell->y + 0.5f, 0.0f});
  made->transform().SetParent(&transform(), true);
  room.EnemiesInTheRoom.emplace_back(made);
  boss = made;
  bossKind = kind;
  roomIndex_ = index;
  if (BaseStats* stats = made->GetComponentInChildren<BaseStats>(true))
    death_ = stats->Attribute(attr::kBase, attr::kHP).OnCurrentValueZero.Subscribe(*this, [this] { Defeat(); });
  KeepTheRoomToTheBoss();
  OnBossAppeared.Invoke();
}

void BossRoom::KeepTheRoomToTheBoss() {
  if (roomIndex_ < 0 || static_cast<std::size_t>(roomIndex_) >= dungeonData->Rooms->size()) return;
  // The boss meets the player alone: the room placer's enemies in its room go.
  auto& enemies = (*dungeonData->Rooms)[static_cast<std::size_t>(roomIndex_)]->EnemiesInTheRoom;
  std::erase_if(enemies, [this](const engine::Ref<engine::GameObject>& e) {
    if (!e || e == boss) return !e;
    engine::Destroy(e.get());
    return true;
  });
}

void BossRoom::Defeat() {
  // The zero event comes again with every blow on the fallen boss; it falls once.
  if (defeated_) return;
  defeated_ = true;
  OnBossDefeated.Invoke();
}
