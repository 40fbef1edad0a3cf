#include "dungeon/furnish_setup.h"

#include <filesystem>
#include <map>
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
#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"

namespace {

// No floor holds more enemies per room than this; a larger count is a broken file.
constexpr int kMostRoomEnemies = 100;

// The list of strings under `key`, or nothing (with `why` filled) when it is something else.
std::optional<std::vector<std::string>> Names(const nlohmann::json& j, const char* key, std::string& why) {
  std::vector<std::string> names;
  const auto it = j.find(key);
  if (it == j.end()) return names;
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
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::shared_ptr<const FurnishingConfig> FurnishingConfig::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const FurnishingConfig>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  auto config = std::make_shared<FurnishingConfig>();
  loaded.emplace(path, config);
  if (!engine::files::Exists(path)) {
    engine::log::Error("Furnishing file {0} could not be opened", path);
    return config;
  }
  const std::optional<std::string> text = engine::files::ReadText(path);
  nlohmann::json j;
  if (!text || !engine::json::Parse(*text, path, j)) return config;
  config = FromJson(j, std::filesystem::path(path).parent_path().string(), path);
  loaded[path] = config;
  return config;
}

std::shared_ptr<FurnishingConfig> FurnishingConfig::FromJson(const nlohmann::json& j, const std::string& folder,
                                                             std::string_view source) {
  auto config = std::make_shared<FurnishingConfig>();
  const std::string path(source);
  if (!j.is_object()) {
    engine::log::Error("Furnishing file {0} is not valid: it must be a JSON object", path);
    return config;
  }
  std::string why;
  const auto props = Names(j, "props", why);
  const auto enemies = props ? Names(j, "enemyTemplates", why) : std::nullopt;
  std::vector<int> counts;
  if (const auto it = j.find("roomEnemiesCount"); enemies && it != j.end()) {
    if (!it->is_array() || it->size() > engine::json::kMaxListLength) {
      why = "\"roomEnemiesCount\" must be a list of whole numbers";
    } else {
      for (std::size_t i = 0; i < it->size() && why.empty(); ++i) {
        if (const auto n = engine::json::Number<int>((*it)[i], 0, kMostRoomEnemies))
          counts.push_back(*n);
        else
          why = fmt::format("\"roomEnemiesCount[{}]\" must be a whole number from 0 to {}", i, kMostRoomEnemies);
      }
    }
  }
  if (!why.empty()) {
    engine::log::Error("Furnishing file {0} is not valid: {1}", path, why);
    return config;
  }
  for (const std::string& name : *props) {
    if (!IsPlainFileName(name)) {
      engine::log::Error("Furnishing file {0}: prop \"{1}\" is not a file name beside the list; left out", path, name);
      continue;
    }
    if (auto prop = Prop::Load((std::filesystem::path(folder) / (name + ".json")).string()))
      config->props.push_back(std::move(prop));
  }
  config->enemyTemplates = *enemies;
  config->roomEnemiesCount = std::move(counts);
  return config;
}

std::shared_ptr<const FurnishingConfig> FurnishingConfig::Loop() {
  static const std::shared_ptr<const FurnishingConfig> loop = [] {
    auto config =
        std::make_shared<FurnishingConfig>(*Load(engine::files::AssetPath("data/props/loop_furnishing.json")));
    config->elites = EliteShare::Shipped();
    return config;
  }();
  return loop;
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
  f.props->ListenTo(*floor.roomDataExtractor);

  f.agents = engine::CreateGameObject("AgentPlacer")->AddComponent<AgentPlacer>();
  f.agents->dungeonData = floor.dungeonData;
  f.agents->enemyPrefab = config.enemyTemplates;
  f.agents->roomEnemiesCount = config.roomEnemiesCount;
  f.agents->elites = config.elites;
  f.agents->ListenTo(*f.props);
  return f;
}
