#pragma once
// The "Loop" floor as the game builds it: its size, its rooms and walk preset, and solid walls. The dungeon
// scene, the dungeon dump and the floor tests all build it through here, so what one prints is what the other
// plays.
#include "dungeon/dungeon_setup.h"

/// The floor's size and shape; the walk preset shapes each room.
struct LoopFloor {
  static constexpr int kDungeonSize = 64;
  static constexpr int kMinRoom = 14;
  static constexpr const char* kWalkPreset = "big_cave_walk.json";

  /// Sets the generator to the Loop's rectangle, minimum room and walk-shaped rooms with the Loop's walk preset.
  static void Configure(DungeonObjects& floor);
  /// Gives the two wall layers their colliders, so bodies cannot pass the walls.
  static void AddWallColliders(DungeonObjects& floor);
};
