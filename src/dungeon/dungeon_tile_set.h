#pragma once
// DungeonTileSet: the tile arrays of a dungeon look (floor and corridor variants, one array per wall shape),
// loaded once from a data file and shared read-only. Layers point into it, so it must outlive them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/json_fields.h"
#include "engine/object/tilemap.h"

class DungeonTileSet {
 public:
  /// Appends a variant to the named array (names as the painter's arrays: "floorTile", "wallTop", ...). The
  /// tile's name becomes the array name and its variant its position.
  void Add(const std::string& array, engine::Tile tile);
  /// Pointers to the variants of the named array, element 0 first (empty for an unknown name).
  std::vector<const engine::Tile*> Array(const std::string& name) const;
  const std::map<std::string, std::vector<engine::Tile>>& arrays() const { return arrays_; }

  /// Reads a tile set file: {"<array>": [{"sprite": "...", "color": "#rrggbb"}, ...], ...}. Loaded once per path
  /// by the engine's assets. A missing or broken file is logged and gives nullptr.
  static std::shared_ptr<const DungeonTileSet> Load(const std::string& path);
  /// How the engine's assets read the file at `path` (see engine::ReadsItself).
  static std::shared_ptr<const DungeonTileSet> ReadAsset(std::string_view path, engine::json::UnknownKeys unknownKeys);
  /// The tile set a parsed file describes, or nullptr with one error naming `path` and the field.
  static std::shared_ptr<const DungeonTileSet> FromJson(
      const nlohmann::json& j, const std::string& path,
      engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);

 private:
  // Arrays are only filled while loading, so pointers into them stay valid afterwards.
  std::map<std::string, std::vector<engine::Tile>> arrays_;
};
