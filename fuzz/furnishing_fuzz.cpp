// Furnishing lists: any text gives a furnishing (empty when the list is bad) whose counts are sensible and
// whose props all loaded from the shipped prop folder.
#include <nlohmann/json.hpp>

#include "dungeon/furnish_setup.h"
#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  static const std::string folder = engine::files::AssetPath("data/props");
  engine::LogCapture log;
  nlohmann::json value;
  if (!engine::json::Parse(fuzz::Text(data, size), "fuzz.json", value)) return 0;
  const auto config = FurnishingConfig::FromJson(value, folder, "fuzz.json");
  fuzz::Check(config != nullptr, "no furnishing at all");
  for (const int count : config->roomEnemiesCount) fuzz::Check(count >= 0 && count <= 100, "count out of range");
  for (const auto& prop : config->props) fuzz::Check(prop != nullptr, "an empty prop slot");
  return 0;
}
