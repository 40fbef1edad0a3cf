#include "dungeon/depth_bands.h"

#include <cmath>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/simple_random_walk_so.h"
#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"

namespace {

bool IsColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

}  // namespace

std::size_t DepthBands::BandIndex(float floor) const {
  if (bands.empty()) return 0;
  const double value = floor >= 0.0f ? std::floor(static_cast<double>(floor)) : 0.0;  // NaN fails the test too
  const double band = std::floor(value / static_cast<double>(floorsPerBand));
  return static_cast<std::size_t>(std::fmod(band, static_cast<double>(bands.size())));
}

std::shared_ptr<const DepthBands> DepthBands::FromJson(const nlohmann::json& j, const std::string& path) {
  const auto fail = [&](const std::string& field, const std::string& why) {
    engine::log::Error("Depth bands file {0} is not valid: \"{1}\" {2}", path, field, why);
    return nullptr;
  };
  if (!j.is_object()) return fail("", "must be a JSON object with \"floorsPerBand\" and \"bands\"");
  auto out = std::make_shared<DepthBands>();
  if (const auto it = j.find("floorsPerBand"); it != j.end()) {
    const auto n = engine::json::Number<int>(*it, 1, 1000000);
    if (!n) return fail("floorsPerBand", "must be a whole number from 1 to 1000000");
    out->floorsPerBand = *n;
  }
  const auto list = j.find("bands");
  if (list == j.end() || !list->is_array() || list->empty()) return fail("bands", "must be a list of one band or more");

  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& b = (*list)[i];
    const std::string at = fmt::format("bands[{}]", i);
    if (!b.is_object()) return fail(at, "must be an object");
    const auto text = [&](const char* key, std::string& into) {
      const auto it = b.find(key);
      if (it == b.end() || !it->is_string()) return false;
      into = it->get<std::string>();
      return true;
    };
    DepthBand band;
    std::string tiles, art, colour;
    if (!text("name", band.name)) return fail(at + ".name", "must be a name in quotes");
    if (!text("music", band.music)) return fail(at + ".music", "must be the name of a music loop in quotes");
    if (!text("tiles", tiles)) return fail(at + ".tiles", "must be a tile set file in quotes");
    band.tiles = DungeonTileSet::Load(DungeonDataPath(tiles));
    if (!band.tiles) return fail(at + ".tiles", "names a tile set that could not be loaded: " + tiles);
    if (!text("art", art) || !ParseTileStyle(art, band.art))
      return fail(at + ".art", "must be one of \"crypt\", \"moss\", \"basalt\", \"ice\"");
    for (const auto& [key, into] : {std::pair{"ambient", &band.ambient}, std::pair{"background", &band.background},
                                    std::pair{"torch", &band.torch}}) {
      if (!b.contains(key)) continue;
      if (!text(key, colour) || !IsColour(colour)) return fail(at + "." + key, "must be a colour in quotes, #rrggbb");
      *into = engine::Rgba::Hex(colour);
    }
    const auto walks = b.find("walks");
    if (walks == b.end() || !walks->is_array() || walks->empty())
      return fail(at + ".walks", "must be a list of one walk preset or more");
    for (std::size_t w = 0; w < walks->size(); ++w) {
      const nlohmann::json& entry = (*walks)[w];
      const std::string field = fmt::format("{}.walks[{}]", at, w);
      const auto preset = entry.is_object() ? entry.find("preset") : entry.end();
      if (!entry.is_object() || preset == entry.end() || !preset->is_string())
        return fail(field, "must be an object with a \"preset\" file in quotes and a \"weight\"");
      RoomWalk walk;
      walk.walk = SimpleRandomWalkSO::Load(DungeonDataPath(preset->get<std::string>()));
      if (!walk.walk) return fail(field, "names a walk preset that could not be loaded: " + preset->get<std::string>());
      if (const auto weight = entry.find("weight"); weight != entry.end()) {
        const auto n = engine::json::Number<int>(*weight, 1, 1000);
        if (!n) return fail(field + ".weight", "must be a whole number from 1 to 1000");
        walk.weight = *n;
      }
      band.walks.push_back(std::move(walk));
    }
    out->bands.push_back(std::move(band));
  }
  return out;
}

std::shared_ptr<const DepthBands> DepthBands::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const DepthBands>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;

  const std::optional<std::string> text =
      engine::files::Exists(path) ? engine::files::ReadText(path) : std::optional<std::string>();
  if (!text) {
    engine::log::Error("Depth bands file {0} could not be opened", path);
    return nullptr;
  }
  nlohmann::json j;
  std::shared_ptr<const DepthBands> bands = engine::json::Parse(*text, path, j) ? FromJson(j, path) : nullptr;
  if (bands) loaded.emplace(path, bands);
  return bands;
}

std::shared_ptr<const DepthBands> DepthBands::Game() { return Load(DungeonDataPath("depths.json")); }
