#include "dungeon/simple_random_walk_so.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/log.h"

std::shared_ptr<const SimpleRandomWalkSO> SimpleRandomWalkSO::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const SimpleRandomWalkSO>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;

  std::ifstream in(path);
  if (!in) {
    engine::log::Error("Walk parameters file {0} could not be opened", path);
    return nullptr;
  }
  auto params = std::make_shared<SimpleRandomWalkSO>();
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    params->iterations = j.value("iterations", params->iterations);
    params->walkLength = j.value("walkLength", params->walkLength);
    params->startRandomlyEachIteration = j.value("startRandomlyEachIteration", params->startRandomlyEachIteration);
  } catch (const nlohmann::json::exception& e) {
    engine::log::Error("Walk parameters file {0} is not valid: {1}", path, e.what());
    return nullptr;
  }
  loaded.emplace(path, params);
  return params;
}
