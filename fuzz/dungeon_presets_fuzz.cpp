// Tile sets and walk parameters of the dungeon: any text gives either a preset within its limits, with no
// error, or nothing and one error naming the file.
#include <nlohmann/json.hpp>

#include "dungeon/dungeon_tile_set.h"
#include "dungeon/simple_random_walk_so.h"
#include "engine/data/json_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  nlohmann::json value;
  bool parsed = false;
  {
    engine::LogCapture log;
    parsed = engine::json::Parse(fuzz::Text(data, size), "fuzz.json", value);
    if (!parsed) fuzz::CheckErrors(log, false, "fuzz.json");
  }
  if (!parsed) return 0;
  {
    engine::LogCapture log;
    const auto tiles = DungeonTileSet::FromJson(value, "fuzz.json");
    fuzz::CheckErrors(log, tiles != nullptr, "fuzz.json");
  }
  {
    engine::LogCapture log;
    const auto walk = SimpleRandomWalkSO::FromJson(value, "fuzz.json");
    fuzz::CheckErrors(log, walk != nullptr, "fuzz.json");
    if (walk)
      fuzz::Check(walk->iterations >= 0 && walk->iterations <= 1000000 && walk->walkLength >= 0 &&
                      walk->walkLength <= 1000000,
                  "a walk past its limits");
  }
  return 0;
}
