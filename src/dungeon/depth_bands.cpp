/*
 * Turns a JSON description of depth bands into a checked, read-only object and picks the band for
 * a given floor. ReadAsset parses the file and FromJson validates it, loading the tile sets and
 * walk presets it names along the way. Loading is all or nothing: the first bad field is logged
 * with its path and yields null, so callers never get a half-filled result. Unknown keys are
 * gathered from each level and judged together at the end.
 */
#include "dungeon/depth_bands.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/simple_random_walk_so.h"
#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"

namespace {

bool IsColour(const std::string& text) {
  // The length test comes first, so text[0] exists; the search then starts at 1 to skip the #.
  // "#12ab9F" passes, "#12ab9" does not.
  if (text.size() != 7 || text[0] != '#') return false;
  return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

}  // namespace

std::size_t DepthBands::BandIndex(float floor) const {
  // With no bands the 0 names no element, so a caller must not index with it.
  if (bands.empty()) return 0;
  const double value = floor >= 0.0f ? std::floor(static_cast<double>(floor)) : 0.0;  // NaN fails the test too
  // Bands repeat after the last one: with 5 floors per band and 4 bands, floor 23.7 becomes 23,
  // then band 4, which wraps to 0.
  const double band = std::floor(value / static_cast<double>(floorsPerBand));
  return static_cast<std::size_t>(std::fmod(band, static_cast<double>(bands.size())));
}

std::shared_ptr<const DepthBands> DepthBands::FromJson(const nlohmann::json& j, const std::string& path,
                                                       engine::json::UnknownKeys unknownKeys) {
  // Returns a null pointer that converts to the function's result, so a check can log and leave in
  // one statement.
  const auto fail = [&](const std::string& field, const std::string& why) {
    engine::log::Error("Depth bands file {0} is not valid: \"{1}\" {2}", path, field, why);
    return nullptr;
  };
  if (!j.is_object()) return fail("", "must be a JSON object with \"floorsPerBand\" and \"bands\"");
  auto out = std::make_shared<DepthBands>();
  engine::json::KeyedObject top(j);
  std::vector<std::string> unknown;
  if (const nlohmann::json* it = top.Find("floorsPerBand")) {
    // The lower bound of 1 keeps BandIndex from dividing by zero. When the key is absent the
    // member's default stands.
    const auto n = engine::json::Number<int>(*it, 1, 1000000);
    if (!n) return fail("floorsPerBand", "must be a whole number from 1 to 1000000");
    out->floorsPerBand = *n;
  }
  const nlohmann::json* list = top.Find("bands");
  // Rejecting an empty list means a loaded object has a band for BandIndex to pick.
  if (!list || !list->is_array() || list->empty()) return fail("bands", "must be a list of one band or more");

  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& b = (*list)[i];
    const std::string at = fmt::format("bands[{}]", i);
    if (!b.is_object()) return fail(at, "must be an object");
    engine::json::KeyedObject keys(b, at);
    // Gives false both for a missing key and for a value that is not a string, and leaves the
    // target untouched then.
    const auto text = [&](const char* key, std::string& into) {
      const nlohmann::json* it = keys.Find(key);
      if (!it || !it->is_string()) return false;
      into = it->get<std::string>();
      return true;
    };
    DepthBand band;
    std::string tiles, art, colour;
    if (!text("name", band.name)) return fail(at + ".name", "must be a name in quotes");
    if (!text("music", band.music)) return fail(at + ".music", "must be the name of a music loop in quotes");
    if (!text("tiles", tiles)) return fail(at + ".tiles", "must be a tile set file in quotes");
    // Tile sets are loaded during validation, so a bad file name fails here with the band's
    // position in the message rather than when the band is used.
    band.tiles = DungeonTileSet::Load(DungeonDataPath(tiles));
    if (!band.tiles) return fail(at + ".tiles", "names a tile set that could not be loaded: " + tiles);
    if (!text("art", art) || !ParseTileStyle(art, band.art))
      return fail(at + ".art", "must be one of \"crypt\", \"moss\", \"basalt\", \"ice\"");
    // Each pair ties a key to the member it fills. The pointers aim into the local band, so this
    // must finish before band is moved into the list.
    for (const auto& [key, into] : {std::pair{"ambient", &band.ambient}, std::pair{"background", &band.background},
                                    std::pair{"torch", &band.torch}}) {
      // Colours are optional: an absent key keeps the band's default, while a present but
      // malformed one rejects the file.
      if (!keys.Find(key)) continue;
      if (!text(key, colour) || !IsColour(colour)) return fail(at + "." + key, "must be a colour in quotes, #rrggbb");
      *into = engine::Rgba::Hex(colour);
    }
    const nlohmann::json* walks = keys.Find("walks");
    if (!walks || !walks->is_array() || walks->empty())
      return fail(at + ".walks", "must be a list of one walk preset or more");
    for (std::size_t w = 0; w < walks->size(); ++w) {
      const nlohmann::json& entry = (*walks)[w];
      const std::string field = fmt::format("{}.walks[{}]", at, w);
      engine::json::KeyedObject walkKeys(entry, field);
      const nlohmann::json* preset = walkKeys.Find("preset");
      if (!entry.is_object() || !preset || !preset->is_string())
        return fail(field, "must be an object with a \"preset\" file in quotes and a \"weight\"");
      RoomWalk walk;
      walk.walk = SimpleRandomWalkSO::Load(DungeonDataPath(preset->get<std::string>()));
      if (!walk.walk) return fail(field, "names a walk preset that could not be loaded: " + preset->get<std::string>());
      // A preset without a weight keeps the default of RoomWalk; a given weight has to be at least
      // 1, so zero cannot be used to switch a preset off.
      if (const nlohmann::json* weight = walkKeys.Find("weight")) {
        const auto n = engine::json::Number<int>(*weight, 1, 1000);
        if (!n) return fail(field + ".weight", "must be a whole number from 1 to 1000");
        walk.weight = *n;
      }
      // Gathered after both lookups, so that "preset" and "weight" are not taken for unknown keys.
      walkKeys.GatherUnasked(unknown);
      band.walks.push_back(std::move(walk));
    }
    keys.GatherUnasked(unknown);
    out->bands.push_back(std::move(band));
  }
  top.GatherUnasked(unknown);
  // unknownKeys comes from the caller and is passed on to this check, which can still turn down a
  // file whose known fields are all valid.
  if (!engine::json::ReportUnknownKeys(path, unknown, unknownKeys)) return nullptr;
  return out;
}

std::shared_ptr<const DepthBands> DepthBands::ReadAsset(std::string_view path, engine::json::UnknownKeys unknownKeys) {
  const std::string file(path);
  const std::optional<nlohmann::json> j = engine::json::ReadJsonFile(file, "Depth bands file");
  // A file that could not be read or parsed gives an empty optional, and so null here without
  // reaching FromJson.
  return j ? FromJson(*j, file, unknownKeys) : nullptr;
}

std::shared_ptr<const DepthBands> DepthBands::Load(const std::string& path) {
  return engine::GetAsset<DepthBands>(path);
}

// Keeps no pointer of its own: each call goes through Load again, and the caller shares ownership
// of what it gets.
std::shared_ptr<const DepthBands> DepthBands::Game() { return Load(DungeonDataPath("depths.json")); }
