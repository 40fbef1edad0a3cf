#pragma once
// The objects of one dungeon floor, wired together as the dungeon scene has them: four tile layers, the dungeon
// record, room analysis, the tile painter and the room-first generator. Scenes, the simulator, tests and
// benchmarks build their floors with it.
#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/tilemap.h"
#include "dungeon/dungeon_tile_art.h"

class DungeonData;
class DungeonTileSet;
class RoomDataExtractor;
class RoomFirstDungeonGenerator;
class TilemapVisualizer;

struct DungeonObjects {
  engine::GameObject* grid = nullptr;  ///< parent of the four layers
  engine::TileLayer* floor = nullptr;
  engine::TileLayer* corridor = nullptr;
  engine::TileLayer* wall = nullptr;
  engine::TileLayer* upWall = nullptr;
  DungeonData* dungeonData = nullptr;
  RoomDataExtractor* roomDataExtractor = nullptr;
  TilemapVisualizer* visualizer = nullptr;
  RoomFirstDungeonGenerator* generator = nullptr;
};

/// Creates the floor's objects in the active scene. The generator's player and exit are left for the caller.
DungeonObjects CreateDungeonObjects(std::shared_ptr<const DungeonTileSet> tiles);

/// Paints the floor with `tiles` from now on, registering their pictures in the style `art` the first time.
void PaintWith(TilemapVisualizer& painter, std::shared_ptr<const DungeonTileSet> tiles, TileStyle art);

/// Path of a file in the dungeon data folder ("room_walk.json" -> ".../assets/data/dungeon/room_walk.json").
std::string DungeonDataPath(const std::string& file);
