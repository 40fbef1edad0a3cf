#pragma once
// Prop: one kind of furniture or floor object (crate, torch, trap, spawn spot, portal...) as a data asset: what
// it looks like, its footprint, where in a room it may stand, how many to try and whether it brings a cluster.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/data/json_fields.h"

struct Prop {
  /// The asset's name (its file name without ".json"); what logs and the dump show.
  std::string name;
  /// Sprite-library name drawn by the created object; empty keeps the template's own picture.
  std::string PropSprite;
  /// Object template created for each copy.
  std::string GameObjectProp;
  /// Add a solid capsule collider, so the prop blocks movement.
  bool isCol = false;
  /// Footprint in cells (w, h), each at least 1.
  glm::ivec2 PropSize{1, 1};
  /// Own chance (0..1): used at corners, and instead of the manager's chance when IsBox is off.
  float cornerPropPlacementChance = 0.7f;
  /// Near walls and inside, take the manager's (floor-driven) chance instead of the own one.
  bool IsBox = true;
  // Where the prop may be placed.
  bool UpWall = true;
  bool Corner = true;
  bool NearWallUP = true;
  bool NearWallDown = true;
  bool NearWallRight = true;
  bool NearWallLeft = true;
  bool Inner = true;
  /// How many to try, both ends included (at least 1).
  int PlacementQuantityMin = 1;
  int PlacementQuantityMax = 1;
  /// Place a cluster of copies around each placed one.
  bool PlaceAsGroup = false;
  /// Cluster size draw: [GroupMinCount, GroupMaxCount), the upper end excluded.
  int GroupMinCount = 1;
  int GroupMaxCount = 1;

  int Area() const { return PropSize.x * PropSize.y; }

  /// Builds a prop from its JSON text (keys as the field names; "PropSize": [w, h]; missing keys keep the class
  /// defaults). Wrong types or values out of range are logged as an error naming `source` and give nullptr.
  static std::shared_ptr<const Prop> FromJson(
      const nlohmann::json& j, std::string name, std::string_view source,
      engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);
  /// Reads a prop data file, once per path by the engine's assets (shared read-only afterwards). Missing or broken
  /// files give nullptr after an error in the log.
  static std::shared_ptr<const Prop> Load(const std::string& path);
  /// How the engine's assets read the file at `path` (see engine::ReadsItself).
  static std::shared_ptr<const Prop> ReadAsset(std::string_view path, engine::json::UnknownKeys unknownKeys);
};
