/*
 * Turns a JSON file of tile arrays into an immutable tile set. Loading goes through the engine's
 * asset cache, which reads the file and hands the parsed JSON on to be checked field by field. The
 * first bad field abandons the whole set, so callers get either a complete set or null.
 */
#include "dungeon/dungeon_tile_set.h"

#include <cstdio>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"

namespace {

// Writes out only on success. Without an alpha part the colour is opaque: "#ff8000" gives 255,
// 128, 0, 255.
bool ParseColor(const std::string& text, glm::u8vec4& out) {
  unsigned r = 0, g = 0, b = 0, a = 255;
  // The length test is needed because sscanf ignores anything left after the last field, so a
  // longer text would otherwise pass.
  if (text.size() == 7 && std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
  } else if (text.size() == 9 && std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
  } else {
    return false;
  }
  out = glm::u8vec4(r, g, b, a);
  return true;
}

}  // namespace

void DungeonTileSet::Add(const std::string& array, engine::Tile tile) {
  auto& variants = arrays_[array];
  tile.name = array;
  // Taken before the push, so the first tile gets variant 0 and the third gets 2.
  tile.variant = static_cast<int>(variants.size());
  variants.push_back(std::move(tile));
}

// The pointers lead into this set's own storage: they are valid only while the set lives and its
// arrays do not grow.
std::vector<const engine::Tile*> DungeonTileSet::Array(const std::string& name) const {
  std::vector<const engine::Tile*> out;
  if (auto it = arrays_.find(name); it != arrays_.end())
    for (const engine::Tile& t : it->second) out.push_back(&t);
  return out;
}

std::shared_ptr<const DungeonTileSet> DungeonTileSet::FromJson(const nlohmann::json& j, const std::string& path,
                                                               engine::json::UnknownKeys unknownKeys) {
  // Logs and yields null, so each check can report and leave in one return statement.
  const auto fail = [&](const std::string& field, const std::string& why) {
    engine::log::Error("Tile set file {0} is not valid: \"{1}\" {2}", path, field, why);
    return nullptr;
  };
  if (!j.is_object()) {
    engine::log::Error("Tile set file {0} is not valid: it must be a JSON object of tile arrays", path);
    return nullptr;
  }
  auto set = std::make_shared<DungeonTileSet>();
  std::vector<std::string> unknown;
  for (const auto& [array, variants] : j.items()) {
    if (!variants.is_array()) return fail(array, "must be a list of tiles");
    // An empty list adds nothing, so its array later looks the same as an unknown name.
    for (std::size_t i = 0; i < variants.size(); ++i) {
      const nlohmann::json& v = variants[i];
      const std::string field = fmt::format("{}[{}]", array, i);
      if (!v.is_object()) return fail(field, "must be an object with \"sprite\" and \"color\"");
      engine::Tile tile;
      engine::json::KeyedObject keys(v, field);
      if (const nlohmann::json* sprite = keys.Find("sprite")) {
        if (!sprite->is_string()) return fail(field + ".sprite", "must be a sprite name in quotes");
        tile.sprite = sprite->get<std::string>();
      }
      // A tile without a colour is opaque white.
      std::string color = "#ffffff";
      if (const nlohmann::json* c = keys.Find("color")) {
        if (!c->is_string()) return fail(field + ".color", "must be a colour in quotes, #rrggbb or #rrggbbaa");
        color = c->get<std::string>();
      }
      if (!ParseColor(color, tile.color)) return fail(field + ".color", "is not #rrggbb or #rrggbbaa: " + color);
      // Has to follow both Find calls, since it collects the keys nobody has asked for.
      keys.GatherUnasked(unknown);
      set->Add(array, std::move(tile));
    }
  }
  // Unknown keys are reported together after the whole file has been read; unknownKeys governs
  // whether they also reject the set.
  if (!engine::json::ReportUnknownKeys(path, unknown, unknownKeys)) return nullptr;
  return set;
}

std::shared_ptr<const DungeonTileSet> DungeonTileSet::ReadAsset(std::string_view path,
                                                                engine::json::UnknownKeys unknownKeys) {
  const std::string file(path);
  const std::optional<nlohmann::json> j = engine::json::ReadJsonFile(file, "Tile set file");
  return j ? FromJson(*j, file, unknownKeys) : nullptr;
}

std::shared_ptr<const DungeonTileSet> DungeonTileSet::Load(const std::string& path) {
  return engine::GetAsset<DungeonTileSet>(path);
}
