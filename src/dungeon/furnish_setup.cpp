#include "dungeon/furnish_setup.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "dungeon/agent_placer.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/game_manager.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_data_extractor.h"
#include "engine/api.h"
#include "engine/files.h"

std::shared_ptr<const FurnishingConfig> FurnishingConfig::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const FurnishingConfig>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  auto config = std::make_shared<FurnishingConfig>();
  std::ifstream in(path);
  if (!in) {
    engine::log::Error("Furnishing file {0} could not be opened", path);
    return config;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const std::string& name : j.value("props", std::vector<std::string>{}))
      if (auto prop = Prop::Load((folder / (name + ".json")).string())) config->props.push_back(std::move(prop));
    config->enemyTemplates = j.value("enemyTemplates", std::vector<std::string>{});
    config->roomEnemiesCount = j.value("roomEnemiesCount", std::vector<int>{});
  } catch (const nlohmann::json::exception& e) {
    engine::log::Error("Furnishing file {0} is not valid: {1}", path, e.what());
  }
  loaded.emplace(path, config);
  return config;
}

std::shared_ptr<const FurnishingConfig> FurnishingConfig::Loop() {
  return Load(engine::files::AssetPath("data/props/loop_furnishing.json"));
}

FurnishingObjects CreateFurnishingObjects(DungeonObjects& floor, const FurnishingConfig& config) {
  FurnishingObjects f;
  f.gameManager = engine::CreateGameObject("GameManager")->AddComponent<GameManager>();

  engine::GameObject* propsObj = engine::CreateGameObject("PropPlacementManager");
  propsObj->SetTag("prop");
  f.props = propsObj->AddComponent<PropPlacementManager>();
  f.props->dungeonData = floor.dungeonData;
  f.props->roomDataExtractor = floor.roomDataExtractor;
  f.props->propsToPlace = config.props;
  f.props->ListenTo(*floor.roomDataExtractor);

  f.agents = engine::CreateGameObject("AgentPlacer")->AddComponent<AgentPlacer>();
  f.agents->dungeonData = floor.dungeonData;
  f.agents->enemyPrefab = config.enemyTemplates;
  f.agents->roomEnemiesCount = config.roomEnemiesCount;
  f.agents->ListenTo(*f.props);
  return f;
}
