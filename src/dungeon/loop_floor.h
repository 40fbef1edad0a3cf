#pragma once
// The "Loop" floor as the game builds it: its size, its rooms and walk presets, its look by depth, and solid walls. The
// dungeon scene, the dungeon dump and the floor tests all build it through here, so what one prints is what the other
// plays.
#include "dungeon/dungeon_setup.h"

struct DepthBand;

/// The floor's size and shape; the walk preset shapes each room.
struct LoopFloor {
  static constexpr int kDungeonSize = 64;
  static constexpr int kMinRoom = 14;
  static constexpr const char* kWalkPreset = "big_cave_walk.json";

  /// Sets the generator to the Loop's rectangle, minimum room and walk-shaped rooms with the Loop's walk preset.
  static void Configure(DungeonObjects& floor);
  /// Dresses the floor for its depth: the band of `floorReached` (DepthBands::Game) gives the tile set and the
  /// presets the rooms draw from. Returns that band, or nullptr (after the loader logged why) when the bands
  /// cannot be read, and the floor keeps what Configure gave it.
  static const DepthBand* Dress(DungeonObjects& floor, float floorReached);
  /// Gives the two wall layers their colliders, so bodies cannot pass the walls.
  static void AddWallColliders(DungeonObjects& floor);
};
