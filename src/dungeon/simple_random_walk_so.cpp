/*
 * Turns a JSON walk file into a parameter object that callers can share but not change. Load asks
 * the engine's assets for the path, ReadAsset parses the file, and FromJson checks each field. One
 * bad field rejects the whole file, so a partly filled object is never returned.
 */
#include "dungeon/simple_random_walk_so.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"

std::shared_ptr<const SimpleRandomWalkSO> SimpleRandomWalkSO::FromJson(const nlohmann::json& j, const std::string& path,
                                                                       engine::json::UnknownKeys unknownKeys) {
  auto params = std::make_shared<SimpleRandomWalkSO>();
  // Returns a null pointer constant that converts to the function's result type, so a check can
  // log its reason and leave in one statement.
  const auto fail = [&](const char* why) {
    engine::log::Error("Walk parameters file {0} is not valid: {1}", path, why);
    return nullptr;
  };
  if (!j.is_object()) return fail("it must be a JSON object");
  engine::json::KeyedObject keys(j);
  // A walk of a million steps already fills a floor far larger than the game draws.
  constexpr int kMostSteps = 1000000;
  if (const nlohmann::json* v = keys.Find("iterations")) {
    // Zero is accepted and makes a room without cells; the upper limit bounds each field
    // separately, not the product of walks and steps.
    const auto n = engine::json::Number<int>(*v, 0, kMostSteps);
    if (!n) return fail("\"iterations\" must be a whole number from 0 to 1000000");
    params->iterations = *n;
  }
  if (const nlohmann::json* v = keys.Find("walkLength")) {
    const auto n = engine::json::Number<int>(*v, 0, kMostSteps);
    if (!n) return fail("\"walkLength\" must be a whole number from 0 to 1000000");
    params->walkLength = *n;
  }
  if (const nlohmann::json* v = keys.Find("startRandomlyEachIteration")) {
    if (!v->is_boolean()) return fail("\"startRandomlyEachIteration\" must be true or false");
    params->startRandomlyEachIteration = v->get<bool>();
  }
  std::vector<std::string> unknown;
  // Must stay after every Find call, since keys not asked for by then count as unknown. A new
  // field has to be looked up above this line.
  keys.GatherUnasked(unknown);
  if (!engine::json::ReportUnknownKeys(path, unknown, unknownKeys)) return nullptr;
  return params;
}

std::shared_ptr<const SimpleRandomWalkSO> SimpleRandomWalkSO::ReadAsset(std::string_view path,
                                                                        engine::json::UnknownKeys unknownKeys) {
  const std::string file(path);
  const std::optional<nlohmann::json> j = engine::json::ReadJsonFile(file, "Walk parameters file");
  return j ? FromJson(*j, file, unknownKeys) : nullptr;
}

std::shared_ptr<const SimpleRandomWalkSO> SimpleRandomWalkSO::Load(const std::string& path) {
  return engine::GetAsset<SimpleRandomWalkSO>(path);
}
