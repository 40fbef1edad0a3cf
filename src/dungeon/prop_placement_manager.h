#pragma once
// PropPlacementManager: furnishes every room once room analysis is done. Props
// go, in a fixed order, onto the top walls, into the corners, along the four
// near-wall strips and into the interior; the cells they take are recorded in
// the room so that later props and the enemies avoid them. Then OnFinished is
// raised (at once and again a second later).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "dungeon/cell_set.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/placement_origin_corner.h"
#include "dungeon/prop.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

class Room;
class RoomDataExtractor;
namespace engine {
class GameObject;
}

class PropPlacementManager : public engine::Component {
 public:
  /// The rooms; looked up in the scene on creation when not set.
  engine::Ref<DungeonData> dungeonData;
  /// Holds the top-wall cells; looked up in the scene on creation when not set.
  engine::Ref<RoomDataExtractor> roomDataExtractor;
  /// Every prop kind of the level.
  std::vector<std::shared_ptr<const Prop>> propsToPlace;
  /// Chance (0..1) for box props near walls and inside; the save manager sets
  /// it from the floor.
  float cornerPropPlacementChance = 0.01f;
  /// Raised when every room is furnished.
  engine::Event<> OnFinished;

  /// Furnishes every room of the dungeon record (adding to what earlier calls
  /// placed), then raises OnFinished at once and schedules RunEvent a second
  /// later. Without a dungeon record it does nothing.
  void ProcessRooms();
  /// Raises OnFinished if anyone listens.
  void RunEvent();
  /// What the save manager calls every frame with the floor's chance for box
  /// props.
  void SetCornerPropPlacementChance(float chance) { cornerPropPlacementChance = chance; }
  /// Furnishes the rooms whenever `extractor` announces them ready (replacing
  /// an earlier source).
  void ListenTo(RoomDataExtractor &extractor);

  /// The footprint cells of `prop` that lie in `availablePositions` when its
  /// `placement` corner sits on `originPosition` (x outer, y inner, both
  /// ascending). The prop fits when all w × h cells come back.
  static std::vector<glm::ivec2> TryToFitProp(const Prop &prop, const CellSet &availablePositions,
                                              glm::ivec2 originPosition, PlacementOriginCorner placement);

  // The placement steps, one room at a time (public so the rules can be
  // exercised one by one).
  void PlaceUpwallPrOPS(Room &room, const std::vector<const Prop *> &wallProps, const CellSet &availableTiles,
                        PlacementOriginCorner placement);
  void PlaceCornerProps(Room &room, const std::vector<const Prop *> &cornerProps);
  void PlaceProps(Room &room, const std::vector<const Prop *> &wallProps, const CellSet &availableTiles,
                  PlacementOriginCorner placement);
  /// Tries the cells of `availablePositions` in order; places the prop at the
  /// first where its footprint fits.
  bool TryPlacingPropBruteForce(Room &room, const Prop &propToPlace, const CellSet &availablePositions,
                                PlacementOriginCorner placement);
  /// Copies of the prop on free floor cells around `groupOriginPosition` (at
  /// most 8, none on corridor cells).
  void PlaceGroupObject(Room &room, glm::ivec2 groupOriginPosition, const Prop &propToPlace, int searchOffset);
  /// Creates one prop with its footprint's lower-left corner on the cell and
  /// records it in the room.
  engine::GameObject *PlacePropGameObjectAt(Room &room, glm::ivec2 placementPostion, const Prop &propToPlace);

  const engine::OperationTable *Operations() const override;

 protected:
  void OnCreate() override;

 private:
  /// Whether the prop may stand on these cells: none of them holds a prop or
  /// must stay free (the player's start and the exit), and a solid prop leaves
  /// every walkable cell reachable from the start.
  bool MayStandOn(const std::vector<glm::ivec2> &cells, const Prop &prop);
  /// Starts the floor-wide records afresh when the dungeon record holds a new
  /// floor's rooms.
  void SyncFloor();
  /// Whether blocking `cells` would cut walkable cells off from the start.
  bool WouldSeal(const std::vector<glm::ivec2> &cells);
  /// The cells of the prop's footprint with its lower-left corner on `cell`.
  static std::vector<glm::ivec2> Footprint(const Prop &prop, glm::ivec2 cell);
  /// propsToPlace filtered by one placement flag; sorted by area, largest
  /// first, unless `sortByArea` is off.
  std::vector<const Prop *> Filtered(bool Prop::*flag, bool sortByArea) const;
  /// The cells of `cells` in a uniform random order.
  static CellSet Shuffled(const CellSet &cells);

  engine::Subscription roomsReady_;
  // Over the whole floor, kept from one furnishing to the next: the cells under
  // any prop or kept free, and those under solid props. Rebuilt whenever a new
  // floor's rooms arrive.
  std::shared_ptr<DungeonData::RoomList> furnished_;
  CellSet taken_, blocked_;
  // The walkable cells not under a solid prop, as a grid over the floor's box,
  // for the sealing check.
  class OpenFloor {
   public:
    void Reset(const CellSet &walkable);
    bool IsOpen(glm::ivec2 c) const;
    void Close(glm::ivec2 c);
    void Open(glm::ivec2 c);
    /// Whether the open cells reach each other (cells[0] searched from until
    /// every other one is found).
    bool Connected(const std::vector<glm::ivec2> &cells);

   private:
    bool Inside(glm::ivec2 c) const;
    std::size_t At(glm::ivec2 c) const;
    CellBounds box_;
    int width_ = 0;
    std::vector<std::uint8_t> open_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
    std::vector<glm::ivec2> queue_;
  } open_;
};
