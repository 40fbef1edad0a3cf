/*
 * Builds the object graph of one floor and chooses the tiles it is painted with. The layers and
 * the dungeon record come first, because room analysis, the painter and the generator are then
 * handed pointers to them. Switching tile sets later goes through the same painting function as
 * the first setup.
 */
#include "dungeon/dungeon_setup.h"

#include <set>

#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_tile_art.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/object/api.h"
#include "engine/data/files.h"

DungeonObjects CreateDungeonObjects(std::shared_ptr<const DungeonTileSet> tiles) {
  DungeonObjects d;
  d.grid = engine::CreateGameObject("Grid");
  // Each layer sits on its own object under the grid's transform, so the grid has to exist before
  // the first call.
  const auto layer = [&](const char* name) {
    return engine::CreateGameObject(name, &d.grid->transform())->AddComponent<engine::TileLayer>();
  };
  d.floor = layer("Floor");
  d.corridor = layer("Corridor");
  d.wall = layer("Walls");
  d.upWall = layer("UpWalls");

  d.dungeonData = engine::CreateGameObject("DungeonData")->AddComponent<DungeonData>();
  d.roomDataExtractor = engine::CreateGameObject("RoomDataExtractor")->AddComponent<RoomDataExtractor>();
  d.roomDataExtractor->dungeonData = d.dungeonData;

  d.visualizer = engine::CreateGameObject("TilemapVisualizer")->AddComponent<TilemapVisualizer>();
  d.visualizer->floorTilemap = d.floor;
  d.visualizer->corridorTilemap = d.corridor;
  d.visualizer->wallTilemap = d.wall;
  d.visualizer->upWallTilemap = d.upWall;
  d.visualizer->roomDataExtractor = d.roomDataExtractor;
  // Crypt is the starting style; the set is moved, so tiles must not be used below this line.
  PaintWith(*d.visualizer, std::move(tiles), TileStyle::Crypt);

  d.generator = engine::CreateGameObject("RoomFirstDungeonGenerator")->AddComponent<RoomFirstDungeonGenerator>();
  d.generator->tilemapVisualizer = d.visualizer;
  d.generator->dungeonData = d.dungeonData;
  d.generator->roomDataExtractor = d.roomDataExtractor;
  return d;
}

void PaintWith(TilemapVisualizer& painter, std::shared_ptr<const DungeonTileSet> tiles, TileStyle art) {
  if (tiles) {
    // Each tile set's pictures are painted once per run.
    static std::set<const DungeonTileSet*> painted;
    // The insert reports true just for a pointer not seen before. A set met again keeps the
    // pictures of its first style, even if art differs this time.
    if (painted.insert(tiles.get()).second) RegisterDungeonTileArt(*tiles, art);
  }
  // Comes last because the move empties tiles, which the registration above still reads. A null
  // set skips registration but is still passed on.
  painter.UseTiles(std::move(tiles));
}

std::string DungeonDataPath(const std::string& file) { return engine::files::AssetPath("data/dungeon/" + file); }
