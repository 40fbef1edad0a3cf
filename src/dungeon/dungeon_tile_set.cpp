/*
 * Turns a JSON tile set file into named arrays of tiles and hands out pointers to them. Load
 * parses the text, checks each colour with ParseColor and fills the arrays through Add. A set
 * enters the per-path cache only after its last entry has passed, so a file that failed is read
 * again on the next call.
 */
#include "dungeon/dungeon_tile_set.h"

#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace {

bool ParseColor(const std::string& text, glm::u8vec4& out) {
  unsigned r = 0, g = 0, b = 0, a = 255;
  // The length picks the form, because sscanf alone would accept trailing text. "#ff8000" gives
  // 255, 128, 0 and keeps the preset alpha of 255.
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
  tile.variant = static_cast<int>(variants.size());
  // Growing the vector may move its tiles, so pointers taken from Array before an Add to the same
  // array must not be used after it.
  variants.push_back(std::move(tile));
}

std::vector<const engine::Tile*> DungeonTileSet::Array(const std::string& name) const {
  std::vector<const engine::Tile*> out;
  if (auto it = arrays_.find(name); it != arrays_.end())
    for (const engine::Tile& t : it->second) out.push_back(&t);
  return out;
}

std::shared_ptr<const DungeonTileSet> DungeonTileSet::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const DungeonTileSet>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;

  if (!engine::files::Exists(path)) {
    engine::log::Error("Tile set file {0} could not be opened", path);
    return nullptr;
  }
  const std::optional<std::string> text = engine::files::ReadText(path);
  nlohmann::json j;
  if (!text || !engine::json::Parse(*text, path, j)) return nullptr;
  auto set = std::make_shared<DungeonTileSet>();
  // value() throws when an entry is not an object or a field has the wrong type, such as a number
  // for "color"; the catch below turns that into a logged nullptr.
  try {
    for (const auto& [array, variants] : j.items()) {
      for (const auto& v : variants) {
        engine::Tile tile;
        tile.sprite = v.value("sprite", std::string());
        const std::string color = v.value("color", std::string("#ffffff"));
        if (!ParseColor(color, tile.color)) {
          engine::log::Error("Tile set file {0}: {1} has a colour that is not #rrggbb or #rrggbbaa: {2}", path, array,
                             color);
          return nullptr;
        }
        set->Add(array, std::move(tile));
      }
    }
  } catch (const nlohmann::json::exception& e) {
    engine::log::Error("Tile set file {0} is not valid: {1}", path, e.what());
    return nullptr;
  }
  loaded.emplace(path, set);
  return set;
}
