#pragma once
// RoomFirstDungeonGenerator: the generator of every dungeon floor. It cuts a rectangle into partitions, grows a
// room in each, chains the room centres with three-wide corridors, paints it all, puts the player in the first
// partition and the exit in the last, and starts room analysis.
#include <vector>

#include <glm/vec2.hpp>

#include "dungeon/cell_box.h"
#include "dungeon/cell_set.h"
#include "dungeon/simple_random_walk_dungeon_generator.h"
#include "engine/object/game_object.h"

class DungeonData;
class RoomDataExtractor;

/// A walk preset a room may be grown with, and how often it is drawn against the others.
struct RoomWalk {
  std::shared_ptr<const SimpleRandomWalkSO> walk;
  int weight = 1;
};

class RoomFirstDungeonGenerator : public SimpleRandomWalkDungeonGenerator {
 public:
  /// Smallest partition kept, in cells.
  int minRoomWidth = 4;
  int minRoomHeight = 4;
  /// The rectangle to partition, from startPosition.
  int dungeonWidth = 20;
  int dungeonHeight = 20;
  /// Margin left free inside each partition by plain rectangular rooms, 0 to 10.
  int offset = 1;
  /// Walk-shaped rooms (true) or plain rectangles (false).
  bool randomWalkRooms = false;
  /// Walk-shaped rooms draw their preset from these by weight, one draw per room from the global generator, when
  /// there are two or more; with one, every room uses it; with none, every room uses randomWalkParamters.
  std::vector<RoomWalk> roomWalks;
  engine::Ref<RoomDataExtractor> roomDataExtractor;
  /// The player, moved to the start room (when unset: the object tagged "Player").
  engine::Ref<engine::GameObject> player;
  /// The level exit, kept on levelPosition every frame.
  engine::Ref<engine::GameObject> changeScene;
  glm::vec2 levelPosition{0.0f, 0.0f};

  /// The partitions of the last run, in partition order.
  const std::vector<CellBox>& partitions() const { return partitions_; }

  /// Puts a body at a 2D position (z kept): through its Rigidbody2D when it has one, else its transform. Every
  /// placement of the player goes through here.
  static void PlaceBody(engine::GameObject& body, glm::vec2 position);

  /// The cell of `roomCenters` nearest to `currentRoomCenter` (single-precision distance; the first one wins a
  /// tie), or (0, 0) for an empty list.
  static glm::ivec2 FindClosestPointTo(glm::ivec2 currentRoomCenter, const std::vector<glm::ivec2>& roomCenters);
  /// An L-shaped band three cells wide, vertical leg first; the start cell itself is not part of it.
  static CellSet CreateCorridor(glm::ivec2 currentRoomCenter, glm::ivec2 destination);

 protected:
  void RunProceduralGeneration() override;
  void Update() override;

  /// False (after logging why) when the rectangle gave no partition and nothing was built.
  bool CreateRooms();
  CellSet CreatRoomsRandomly(const std::vector<CellBox>& roomsList);
  CellSet CreateSimpleRooms(const std::vector<CellBox>& roomsList) const;
  /// Joins the centres in one greedy nearest-neighbour chain from a random first room.
  CellSet ConnectRooms(std::vector<glm::ivec2> roomCenters);

 private:
  // The walk preset of the next walk-shaped room.
  const SimpleRandomWalkSO* NextRoomWalk() const;
  // Moves a start or exit that the rooms left on a wall into its room, and records both in the dungeon record.
  void SettleStartAndExit(engine::GameObject* body, const CellSet& floor, DungeonData& data);
  // Up to this many rooms the chain scans the remaining centres; beyond, it searches buckets (same result).
  static constexpr std::size_t kLinearSearchRooms = 48;
  std::vector<CellBox> partitions_;
};
