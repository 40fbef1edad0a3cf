#pragma once
// The furnishing objects of a dungeon floor, wired as the dungeon scene has them: room analysis → prop
// placement → agent placement, plus the portal registry. Scenes, the simulator and tests build them with this.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "dungeon/elite_share.h"
#include "dungeon/prop.h"

struct DungeonObjects;
class AgentPlacer;
class GameManager;
class PropPlacementManager;

/// What a floor is furnished with (the data file "data/props/loop_furnishing.json").
struct FurnishingConfig {
  std::vector<std::shared_ptr<const Prop>> props;
  /// Enemy templates of the room placer and of the spawn spots.
  std::vector<std::string> enemyTemplates;
  /// Enemy tries per room index (entry 0, the start room, is never read).
  std::vector<int> roomEnemiesCount;
  /// Which share of the room enemies are elites; the Loop's furnishing takes the shipped rule.
  EliteShare elites;

  /// Reads the furnishing file: {"props": ["crate", ...] (files beside it), "enemyTemplates": [...],
  /// "roomEnemiesCount": [...]}. Loaded once per path by the engine's assets. A missing or broken file, or a prop
  /// file that does not load, is logged as an error; what could be read is kept.
  static std::shared_ptr<const FurnishingConfig> Load(const std::string& path);
  /// How the engine's assets read the file at `path` (see engine::ReadsItself).
  static std::shared_ptr<const FurnishingConfig> ReadAsset(std::string_view path,
                                                           engine::json::UnknownKeys unknownKeys);
  /// Builds a furnishing from parsed text whose prop files lie in `folder`; `source` names it in errors. A bad
  /// list or count gives an empty furnishing and one error.
  static std::shared_ptr<FurnishingConfig> FromJson(
      const nlohmann::json& j, const std::string& folder, std::string_view source,
      engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);
  /// The shipped furnishing of the "Loop" floor.
  static std::shared_ptr<const FurnishingConfig> Loop();
};

struct FurnishingObjects {
  PropPlacementManager* props = nullptr;  ///< on an object tagged "prop"
  AgentPlacer* agents = nullptr;
  GameManager* gameManager = nullptr;
};

/// Creates the prop placer, the agent placer and the portal registry in the active scene and wires them to the
/// floor's room analysis.
FurnishingObjects CreateFurnishingObjects(DungeonObjects& floor, const FurnishingConfig& config);
