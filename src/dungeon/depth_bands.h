#pragma once
// DepthBands: how the dungeon changes on the way down. Every `floorsPerBand` floors the next band takes over, with
// its own tile set and tile art, the walk presets its rooms are grown with, its light and its music; after the
// last band the first one comes back. Loaded once from a data file (by the engine's assets) and shared read-only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "dungeon/dungeon_tile_art.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "engine/data/json_fields.h"
#include "engine/render/bitmap.h"

class DungeonTileSet;

struct DepthBand {
  /// The band's own name ("crypt", "moss", ...), for logs and dumps.
  std::string name;
  std::shared_ptr<const DungeonTileSet> tiles;
  TileStyle art = TileStyle::Crypt;
  /// The presets the band's rooms draw from, each with its weight.
  std::vector<RoomWalk> walks;
  /// The name of the band's music loop.
  std::string music;
  /// Ambient light, the colour behind the floor's edges, and the tint of the wall torches.
  engine::Rgba ambient{150, 140, 150};
  engine::Rgba background{14, 12, 11};
  engine::Rgba torch{255, 190, 110};
};

struct DepthBands {
  /// Floors each band lasts; at least 1.
  int floorsPerBand = 10;
  /// At least one band.
  std::vector<DepthBand> bands;

  /// Which band a floor value falls in: floor 0 up to floorsPerBand − 1 is band 0, and so on, cycling. Values
  /// below 0 (and NaN) read as floor 0; fractions are cut off.
  std::size_t BandIndex(float floor) const;
  const DepthBand& ForFloor(float floor) const { return bands[BandIndex(floor)]; }

  /// Reads a bands file: {"floorsPerBand": 10, "bands": [{"name", "tiles", "art", "walks": [{"preset",
  /// "weight"}], "music", "ambient", "background", "torch"}, ...]}; tile sets and presets are files of the dungeon
  /// data folder and are loaded with it. Loaded once per path by the engine's assets; a missing or broken file
  /// (or one it names) is logged and gives nullptr.
  static std::shared_ptr<const DepthBands> Load(const std::string& path);
  /// How the engine's assets read the file at `path` (see engine::ReadsItself).
  static std::shared_ptr<const DepthBands> ReadAsset(std::string_view path, engine::json::UnknownKeys unknownKeys);
  /// The bands a parsed file describes, or nullptr with one error naming `path` and the field.
  static std::shared_ptr<const DepthBands> FromJson(
      const nlohmann::json& j, const std::string& path,
      engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);
  /// The game's bands ("depths.json" of the dungeon data folder).
  static std::shared_ptr<const DepthBands> Game();
};
