/*
 * Ties three records to their files and turns the floor reached into difficulty. OnCreate and
 * OnStart both look up the records and read the floor and death files, each at most once; the
 * attributes are read only when LoadData is called. Update then reapplies the growth every frame
 * and saves the best floor when it is beaten, while the other saves wait for a caller.
 */
#include "shell/data_save_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/base_stats.h"
#include "core/death.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"
#include "shell/save_files.h"

namespace {
constexpr int kMinFactor = 10;
constexpr int kMaxFactor = 50;
constexpr float kDropChancePerFactor = 0.002f;
constexpr float kCornerChancePerFactor = 0.01f;

}  // namespace

int DataSaveManager::FactorForFloor(float floorValue) {
  // Fraction dropped first, then clamped; NaN (a broken record) counts as the lowest factor.
  if (!(floorValue == floorValue)) return kMinFactor;
  // The inner clamp keeps the value within int range, because casting a float beyond it is
  // undefined. A floor of 3 gives 10, 12.9 gives 12 and 80 gives 50.
  const float whole = std::trunc(std::clamp(floorValue, -1e9f, 1e9f));
  return std::clamp(static_cast<int>(whole), kMinFactor, kMaxFactor);
}

// Fills only references that are still empty, so a second call keeps those already found or set
// beforehand.
void DataSaveManager::FindRecords() {
  if (!baseStats) baseStats = PlayerStats();
  if (!deDisAtt) deDisAtt = FindRecord<DidDelAtt>(tags::kData);
  if (!deathAtt) deathAtt = FindRecord<DeathAtt>(tags::kData);
  if (!propPlacementManager) propPlacementManager = engine::FindWithTag(tags::kProp);
}

void DataSaveManager::ReadRecordFiles() {
  if (DidDelAtt* floor = deDisAtt.get(); floor && !floorRead_) {
    // Marked before reading, so the file is tried once per component: the second pass in OnStart
    // cannot put file values over changes made in memory since OnCreate.
    floorRead_ = true;
    save_files::ReadIfPresent(save_files::kFloorData, *floor);
  }
  if (DeathAtt* death = deathAtt.get(); death && !deathRead_) {
    deathRead_ = true;
    save_files::ReadIfPresent(save_files::kDeathData, *death);
  }
}

void DataSaveManager::OnCreate() {
  FindRecords();
  ReadRecordFiles();
}

void DataSaveManager::OnStart() {
  FindRecords();
  ReadRecordFiles();
}

void DataSaveManager::Update() {
  GameGrowth();
  BaseStats* stats = baseStats.get();
  DidDelAtt* best = deDisAtt.get();
  if (!stats || !best) return;
  if (best->floorNum.empty()) best->floorNum.push_back(0.0f);  // a scene without a best floor starts at none
  const float floor = FloorReached(stats);
  float& recorded = best->floorNum[0];
  // Strictly greater, so a new best is written once: going from 4 to 5 saves, and later frames at
  // 5 do not.
  if (floor > recorded) {
    recorded = floor;
    SaveDePlayerData();
  }
}

void DataSaveManager::GameGrowth() {
  BaseStats* stats = baseStats.get();
  if (!stats) return;
  const int factor = FactorForFloor(FloorReached(stats));
  gamFactor = static_cast<float>(factor);
  // Looked up afresh on each call, so enemies that appear later get the value too. Factor 10 gives
  // a drop range of 0.02 and factor 50 gives 0.1; the corner chance below runs from 0.1 to 0.5.
  for (engine::GameObject* go : engine::FindGameObjectsWithTag(tags::kEnemyDeath))
    if (Death* death = go->GetComponent<Death>()) death->DropRange = static_cast<float>(factor) * kDropChancePerFactor;
  if (engine::GameObject* prop = propPlacementManager.get())
    prop->SendOperation("SetCornerPropPlacementChance", static_cast<float>(factor) * kCornerChancePerFactor);
}

void DataSaveManager::SaveDePlayerData() {
  if (DidDelAtt* floor = deDisAtt.get()) save_files::Write(save_files::kFloorData, *floor);
}

void DataSaveManager::SaveDeathData() {
  if (DeathAtt* death = deathAtt.get()) save_files::Write(save_files::kDeathData, *death);
}

void DataSaveManager::SavePlayerData() {
  if (BaseStats* stats = baseStats.get()) save_files::Write(save_files::kPlayerData, *stats);
}

void DataSaveManager::LoadData() {
  BaseStats* stats = baseStats.get();
  if (!stats) return;
  if (!save_files::Exists(save_files::kPlayerData)) {
    Reset();
    return;
  }
  save_files::ReadWith(save_files::kPlayerData, [&](const std::string& text, const std::string& source) {
    return stats->ReadSave(text, source);
  });
}

void DataSaveManager::Reset() {
  if (BaseStats* stats = baseStats.get()) stats->InitBaseAttributes();
}

void DataSaveManager::NewGame() {
  // With the file gone, the next LoadData takes its reset path as well, unless the attributes are
  // saved before then.
  if (save_files::Exists(save_files::kPlayerData)) save_files::Remove(save_files::kPlayerData);
  Reset();
}

const engine::OperationTable* DataSaveManager::Operations() const {
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("GameGrowth", &DataSaveManager::GameGrowth)
                                .Add("SaveDePlayerData", &DataSaveManager::SaveDePlayerData)
                                .Add("SaveDeathData", &DataSaveManager::SaveDeathData)
                                .Add("SavePlayerData", &DataSaveManager::SavePlayerData)
                                .Add("LoadData", &DataSaveManager::LoadData)
                                .Add("Reset", &DataSaveManager::Reset)
                                .Add("NewGame", &DataSaveManager::NewGame);
  return &table;
}
