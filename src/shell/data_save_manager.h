#pragma once
// DataSaveManager (on the object tagged "data"): reads and writes the player's attributes, the best floor and
// the revive record, and applies the difficulty growth that follows from the floor reached.
//
// Saves go through save_files.h: the saves of one frame are written together, all or none, so a crash or a
// full disk never leaves half a save nor files of different moments. A file that is not valid JSON is logged,
// kept aside and told to the player; it leaves the records as they were and the game goes on.
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

class BaseStats;
class DeathAtt;
class DidDelAtt;

class DataSaveManager : public engine::Component {
 public:
  /// The player's attributes (tag "GameData"), the records (tag "data"), the prop placer's object (tag "prop";
  /// none outside the dungeon).
  engine::Ref<BaseStats> baseStats;
  engine::Ref<DidDelAtt> deDisAtt;
  engine::Ref<DeathAtt> deathAtt;
  engine::Ref<engine::GameObject> propPlacementManager;
  /// The current difficulty factor, 10 to 50.
  float gamFactor = 10.0f;

  /// factor := the floor value without its fraction, clamped to [10, 50]; every "EnemyDeath" object's
  /// Death.DropRange := factor × 0.002; the prop placer's corner chance := factor × 0.01 (delivered as the
  /// operation "SetCornerPropPlacementChance" with a float, so the dungeon code needs no link to this one).
  void GameGrowth();
  /// Writes the best-floor record to "/playerFloorData.json".
  void SaveDePlayerData();
  /// Writes the revive record to "/playerDeathData.json".
  void SaveDeathData();
  /// Writes the player's attributes to "/playerData.json".
  void SavePlayerData();
  /// Reads "/playerData.json" into the attributes when it exists, else Reset().
  void LoadData();
  /// Init() on every BaseAttribute record; the other lists keep their values.
  void Reset();
  /// Deletes "/playerData.json" (when it exists), then Reset(). The best floor and the consent stay.
  void NewGame();

  /// The difficulty factor for a floor value (10 to 50).
  static int FactorForFloor(float floorValue);

  const engine::OperationTable* Operations() const override;

 protected:
  /// Finds the attributes and records, then reads the best-floor and revive files when they exist.
  void OnCreate() override;
  /// Looks again for whatever was not there yet at creation (objects built after this one).
  void OnStart() override;
  /// GameGrowth, then records a new best floor (and saves it) when the floor value exceeds it.
  void Update() override;

 private:
  void FindRecords();
  void ReadRecordFiles();
  bool floorRead_ = false;
  bool deathRead_ = false;
};
