#pragma once
// BossRoom: every fifth floor ends in a boss. Once the floor is furnished it puts the floor's boss, scaled with
// the floor like any enemy, into the room of the exit (the farthest room from the start when no room holds the
// exit), alone (the room placer's enemies there go), and tells when the boss appears and when it falls, so the
// scene can shut and open the way down.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

class BaseStats;
class DungeonData;
class PropPlacementManager;
class Room;
namespace engine {
class GameObject;
}

/// The boss floors and their bosses ("data/dungeon/bosses.json").
struct BossFloorData {
  /// A floor value that is a positive multiple of this ends in a boss (the floor the HUD shows).
  int every = 5;
  /// Boss templates, taken in turn: the first on the first boss floor, the second on the next, and round again.
  std::vector<std::string> bosses;
  /// The gold reward offered after a boss: base + perFloor × floor value.
  float rewardGold = 150;
  float rewardGoldPerFloor = 25;

  template <class V>
  void Fields(V& v) {
    v("every", every);
    v("bosses", bosses);
    v("rewardGold", rewardGold);
    v("rewardGoldPerFloor", rewardGoldPerFloor);
  }
  /// The shipped boss data, read once by the engine's assets (a missing or broken file is logged and gives no
  /// bosses).
  static std::shared_ptr<const BossFloorData> Shipped();
};

/// Whether a floor value ends in a boss: 5, 10, 15, … with `every` = 5; never floor 0 or a non-positive `every`.
bool IsBossFloor(float floorValue, int every);
/// The boss template of a boss floor, or empty when there is none to take.
std::string BossOfFloor(float floorValue, const BossFloorData& data);
/// The index of the room that holds the exit cell; without an exit cell (or a room holding it) the room whose
/// centre lies farthest from the start; -1 with fewer than two rooms.
int BossRoomIndex(const DungeonData& data);

class BossRoom : public engine::Component {
 public:
  engine::Ref<DungeonData> dungeonData;
  /// The player's attribute lists (tag "GameData"); looked up on creation when not set.
  engine::Ref<BaseStats> baseStats;
  /// Which floors and bosses; the game's data unless a test gives its own.
  BossFloorData data = *BossFloorData::Shipped();

  /// The boss of this floor once placed (stays set after its death), its template and the index of its room.
  engine::Ref<engine::GameObject> boss;
  std::string bossKind;
  int roomIndex() const { return roomIndex_; }
  /// The boss stands in its room (raised once per floor).
  engine::Event<> OnBossAppeared;
  /// The boss's health reached zero (raised once per floor).
  engine::Event<> OnBossDefeated;

  /// On a boss floor, places its boss once (later calls do nothing).
  void PlaceBoss();
  /// Places the boss when the props are placed.
  void ListenTo(PropPlacementManager& props);
  bool bossFloor() const;
  bool defeated() const { return defeated_; }

 protected:
  void OnCreate() override;

 private:
  void Defeat();
  void KeepTheRoomToTheBoss();
  engine::Subscription source_, death_;
  bool placed_ = false, defeated_ = false;
  int roomIndex_ = -1;
};
