// Prop files: any text gives either a prop that placement can handle (a small footprint, sensible counts and
// chances) or nothing and one error naming the file.
#include <nlohmann/json.hpp>

#include "dungeon/prop.h"
#include "engine/data/json_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  engine::LogCapture log;
  nlohmann::json value;
  std::shared_ptr<const Prop> prop;
  if (engine::json::Parse(fuzz::Text(data, size), "fuzz.json", value))
    prop = Prop::FromJson(value, "fuzz", "fuzz.json");
  fuzz::CheckErrors(log, prop != nullptr, "fuzz.json");
  if (!prop) return 0;
  fuzz::Check(prop->PropSize.x >= 1 && prop->PropSize.y >= 1 && prop->Area() <= 16 * 16, "footprint out of range");
  fuzz::Check(prop->PlacementQuantityMin >= 1 && prop->PlacementQuantityMin <= prop->PlacementQuantityMax,
              "placement counts out of order");
  fuzz::Check(prop->GroupMinCount >= 1 && prop->GroupMinCount <= prop->GroupMaxCount, "group counts out of order");
  fuzz::Check(prop->cornerPropPlacementChance >= 0 && prop->cornerPropPlacementChance <= 1, "chance out of range");
  fuzz::Check(!prop->GameObjectProp.empty(), "a prop without a template");
  return 0;
}
