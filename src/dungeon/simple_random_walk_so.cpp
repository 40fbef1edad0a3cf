#include "dungeon/simple_random_walk_so.h"

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"

std::shared_ptr<const SimpleRandomWalkSO> SimpleRandomWalkSO::FromJson(const nlohmann::json& j,
                                                                       const std::string& path) {
  auto params = std::make_shared<SimpleRandomWalkSO>();
  const auto fail = [&](const char* why) {
    engine::log::Error("Walk parameters file {0} is not valid: {1}", path, why);
    return nullptr;
  };
  if (!j.is_object()) return fail("it must be a JSON object");
  // A walk of a million steps already fills a floor far larger than the game draws.
  constexpr int kMostSteps = 1000000;
  if (const auto it = j.find("iterations"); it != j.end()) {
    const auto n = engine::json::Number<int>(*it, 0, kMostSteps);
    if (!n) return fail("\"iterations\" must be a whole number from 0 to 1000000");
    params->iterations = *n;
  }
  if (const auto it = j.find("walkLength"); it != j.end()) {
    const auto n = engine::json::Number<int>(*it, 0, kMostSteps);
    if (!n) return fail("\"walkLength\" must be a whole number from 0 to 1000000");
    params->walkLength = *n;
  }
  if (const auto it = j.find("startRandomlyEachIteration"); it != j.end()) {
    if (!it->is_boolean()) return fail("\"startRandomlyEachIteration\" must be true or false");
    params->startRandomlyEachIteration = it->get<bool>();
  }
  return params;
}

std::shared_ptr<const SimpleRandomWalkSO> SimpleRandomWalkSO::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const SimpleRandomWalkSO>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;

  if (!engine::files::Exists(path)) {
    engine::log::Error("Walk parameters file {0} could not be opened", path);
    return nullptr;
  }
  const std::optional<std::string> text = engine::files::ReadText(path);
  nlohmann::json j;
  if (!text || !engine::json::Parse(*text, path, j)) return nullptr;
  auto params = FromJson(j, path);
  if (!params) return nullptr;
  loaded.emplace(path, params);
  return params;
}
