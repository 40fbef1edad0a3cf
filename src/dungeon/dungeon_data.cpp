/*
 * Empties the floor record, destroying the objects its rooms refer to before the rooms themselves
 * are let go.
 */
#include "dungeon/dungeon_data.h"

#include "engine/object/api.h"

void DungeonData::Reset() {
  for (const auto& room : *Rooms) {
    for (const auto& prop : room->PropObjectReferences)
      if (prop) engine::Destroy(prop.get());
    for (const auto& enemy : room->EnemiesInTheRoom)
      if (enemy) engine::Destroy(enemy.get());
  }
  Rooms = std::make_shared<RoomList>();
  // Replaced rather than cleared, so holders of the old path keep its cells.
  Path = std::make_shared<CellSet>();
  StartCell.reset();
  StartBodyCells.Clear();
  ExitCell.reset();
  WalkableCells.Clear();
}
