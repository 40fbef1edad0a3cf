/*
 * Reads a floor's furnishing list from JSON and builds the scene objects that act on it. Load asks
 * the engine's asset store, which reads through ReadAsset; that parses the file and passes it to
 * FromJson with the file's own folder, where the props are looked up. Loop serves a copy of the
 * loaded list with the shipped elite share added. CreateFurnishingObjects copies a config into the
 * two placers and links them by events, so finished room analysis leads to props and props lead to
 * agents.
 */
#include "dungeon/furnish_setup.h"

#include <filesystem>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/scene_records.h"
#include "dungeon/agent_placer.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/game_manager.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_data_extractor.h"
#include "engine/object/api.h"
#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"

namespace {

// No floor holds more enemies per room than this; a larger count is a broken file.
constexpr int kMostRoomEnemies = 100;

// The list of strings under `key`, or nothing (with `why` filled) when it is something else.
std::optional<std::vector<std::string>> Names(engine::json::KeyedObject& j, const char* key, std::string& why) {
  std::vector<std::string> names;
  const nlohmann::json* it = j.Find(key);
  // A missing key is no error: it gives an empty list with `why` untouched. Only a wrong type, an
  // overlong list or a bad entry gives nullopt.
  if (!it) return names;
  if (!it->is_array() || it->size() > engine::json::kMaxListLength) {
    why = fmt::format("\"{}\" must be a list of names", key);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& name = (*it)[i];
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      why = fmt::format("\"{}[{}]\" must be a name", key, i);
      return std::nullopt;
    }
    names.push_back(name.get<std::string>());
  }
  return names;
}

// A prop is a file beside the list; its name must not lead anywhere else.
bool IsPlainFileName(const std::string& name) {
  // Both separators are refused on every platform: "crate" passes, "../crate" and "sub\crate" do
  // not.
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::shared_ptr<const FurnishingConfig> FurnishingConfig::Load(const std::string& path) {
  return engine::GetAsset<FurnishingConfig>(path);
}

std::shared_ptr<const FurnishingConfig> FurnishingConfig::ReadAsset(std::string_view path,
                                                                    engine::json::UnknownKeys unknownKeys) {
  const std::string file(path);
  const std::optional<nlohmann::json> j = engine::json::ReadJsonFile(file, "Furnishing file");
  // An unreadable file gives an empty furnishing instead of null, so callers such as
  // LoopFurnishing::ReadAsset can dereference the result.
  if (!j) return std::make_shared<FurnishingConfig>();
  return FromJson(*j, std::filesystem::path(file).parent_path().string(), file, unknownKeys);
}

std::shared_ptr<FurnishingConfig> FurnishingConfig::FromJson(const nlohmann::json& j, const std::string& folder,
                                                             std::string_view source,
                                                             engine::json::UnknownKeys unknownKeys) {
  auto config = std::make_shared<FurnishingConfig>();
  const std::string path(source);
  if (!j.is_object()) {
    engine::log::Error("Furnishing file {0} is not valid: it must be a JSON object", path);
    return config;
  }
  std::string why;
  engine::json::KeyedObject keys(j);
  const auto props = Names(keys, "props", why);
  // Each list is read only when the one before it was good, so `why` keeps the first fault and is
  // not overwritten by a later one.
  const auto enemies = props ? Names(keys, "enemyTemplates", why) : std::nullopt;
  std::vector<int> counts;
  if (const nlohmann::json* it = enemies ? keys.Find("roomEnemiesCount") : nullptr) {
    if (!it->is_array() || it->size() > engine::json::kMaxListLength) {
      why = "\"roomEnemiesCount\" must be a list of whole numbers";
    } else {
      // Stops at the first bad entry. Zero is a valid count and keeps its place, since the
      // position in the list is the room index.
      for (std::size_t i = 0; i < it->size() && why.empty(); ++i) {
        if (const auto n = engine::json::Number<int>((*it)[i], 0, kMostRoomEnemies))
          counts.push_back(*n);
        else
          why = fmt::format("\"roomEnemiesCount[{}]\" must be a whole number from 0 to {}", i, kMostRoomEnemies);
      }
    }
  }
  // Every nullopt above comes with a filled `why`, so past this check `props` and `enemies` both
  // hold a value and may be dereferenced. The config is still empty here, so an error never
  // returns half a list.
  if (!why.empty()) {
    engine::log::Error("Furnishing file {0} is not valid: {1}", path, why);
    return config;
  }
  std::vector<std::string> unknown;
  // Must follow all the Find calls: a key not asked for by now counts as unknown. After an early
  // stop, good keys would be among them, which is why errors return first.
  keys.GatherUnasked(unknown);
  if (!engine::json::ReportUnknownKeys(path, unknown, unknownKeys)) return config;
  for (const std::string& name : *props) {
    if (!IsPlainFileName(name)) {
      engine::log::Error("Furnishing file {0}: prop \"{1}\" is not a file name beside the list; left out", path, name);
      continue;
    }
    // A prop that fails to load gives null and is skipped, while the rest of the list is kept.
    // With folder "data/props", "crate" loads "data/props/crate.json".
    if (auto prop = Prop::Load((std::filesystem::path(folder) / (name + ".json")).string()))
      config->props.push_back(std::move(prop));
  }
  config->enemyTemplates = *enemies;
  config->roomEnemiesCount = std::move(counts);
  return config;
}

namespace {

// The "Loop" floor's furnishing with the shipped elites' share, put together once per engine.
struct LoopFurnishing {
  std::shared_ptr<const FurnishingConfig> config;

  static std::shared_ptr<const LoopFurnishing> ReadAsset(std::string_view path, engine::json::UnknownKeys) {
    // The loaded config is shared and const, so the elite share goes into a copy; plain Load users
    // of the same path do not see it.
    auto config = std::make_shared<FurnishingConfig>(*FurnishingConfig::Load(std::string(path)));
    config->elites = *EliteShare::Shipped();
    return std::make_shared<const LoopFurnishing>(LoopFurnishing{std::move(config)});
  }
};

}  // namespace

std::shared_ptr<const FurnishingConfig> FurnishingConfig::Loop() {
  return engine::GetAsset<LoopFurnishing>(engine::files::AssetPath("data/props/loop_furnishing.json"))->config;
}

FurnishingObjects CreateFurnishingObjects(DungeonObjects& floor, const FurnishingConfig& config) {
  FurnishingObjects f;
  f.gameManager = engine::CreateGameObject("GameManager")->AddComponent<GameManager>();

  engine::GameObject* propsObj = engine::CreateGameObject("PropPlacementManager");
  propsObj->SetTag(tags::kProp);
  f.props = propsObj->AddComponent<PropPlacementManager>();
  f.props->dungeonData = floor.dungeonData;
  f.props->roomDataExtractor = floor.roomDataExtractor;
  f.props->propsToPlace = config.props;
  // Subscribed after the fields are set, so the first finished analysis finds the placer complete.
  f.props->ListenTo(*floor.roomDataExtractor);

  f.agents = engine::CreateGameObject("AgentPlacer")->AddComponent<AgentPlacer>();
  f.agents->dungeonData = floor.dungeonData;
  f.agents->enemyPrefab = config.enemyTemplates;
  f.agents->roomEnemiesCount = config.roomEnemiesCount;
  f.agents->elites = config.elites;
  // Agents follow the prop placer and not the room analysis, because they need to know where props
  // already stand.
  f.agents->ListenTo(*f.props);
  return f;
}
