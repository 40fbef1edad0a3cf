/*
 * Prepares a generated floor as the Loop: Configure sets size and room shape, Dress then adds the
 * tiles and walks for the depth, and AddWallColliders makes the walls solid.
 */
#include "dungeon/loop_floor.h"

#include "dungeon/depth_bands.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/simple_random_walk_so.h"
#include "engine/physics/tile_collider.h"

void LoopFloor::Configure(DungeonObjects& floor) {
  RoomFirstDungeonGenerator& generator = *floor.generator;
  generator.randomWalkRooms = true;
  generator.dungeonWidth = generator.dungeonHeight = kDungeonSize;
  generator.minRoomWidth = generator.minRoomHeight = kMinRoom;
  // A preset that does not load leaves the generator's present walk parameters in place.
  if (auto walk = SimpleRandomWalkSO::Load(DungeonDataPath(kWalkPreset))) generator.randomWalkParamters = walk;
}

const DepthBand* LoopFloor::Dress(DungeonObjects& floor, float floorReached) {
  const std::shared_ptr<const DepthBands> bands = DepthBands::Game();
  if (!bands) return nullptr;
  const DepthBand& band = bands->ForFloor(floorReached);
  PaintWith(*floor.visualizer, band.tiles, band.art);
  floor.generator->roomWalks = band.walks;
  return &band;
}

void LoopFloor::AddWallColliders(DungeonObjects& floor) {
  // The check lets this run again on the same floor without adding a second collider to a layer.
  for (engine::TileLayer* layer : {floor.wall, floor.upWall})
    if (!layer->GetComponent<engine::TileLayerCollider>())
      layer->gameObject().AddComponent<engine::TileLayerCollider>();
}
