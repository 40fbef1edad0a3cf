// Key bindings: any text either loads whole, with no error, or leaves every action exactly as the game's own
// file set it, with one error naming the file.
#include <string>

#include "engine/input/action_map.h"
#include "engine/input/input.h"
#include "fuzz_support.h"

namespace {

// The map's actions and bindings as one comparable text.
std::string Describe(const engine::ActionMap& map) {
  std::string out;
  for (const auto& a : map.actions()) {
    out += a->name() + (a->type() == engine::ActionType::Button ? ":b" : ":v");
    for (const engine::ActionBinding& b : a->bindings())
      out += " " + std::to_string(static_cast<int>(b.kind)) + "/" + std::to_string(b.key) + "/" +
             std::to_string(b.up) + "/" + std::to_string(b.down) + "/" + std::to_string(b.left) + "/" +
             std::to_string(b.right) + "/" + std::to_string(b.button) + "/" + std::to_string(b.axis) + "/" +
             std::to_string(b.stick) + "/" + std::to_string(b.deadZone);
    out += "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  // The game's own bindings, loaded again only after an input replaced them: most inputs are refused.
  static engine::ActionMap map;
  static std::string before;
  if (before.empty() || Describe(map) != before) {
    map = engine::ActionMap();
    fuzz::Check(map.LoadFile(engine::InputService::kBindingsFile), "the game's own bindings do not load");
    before = Describe(map);
  }
  bool accepted = false;
  {
    engine::LogCapture log;
    accepted = map.LoadJson(fuzz::Text(data, size), "fuzz.json");
    fuzz::CheckErrors(log, accepted, "fuzz.json");
  }
  if (!accepted) fuzz::Check(Describe(map) == before, "a refused file changed the bindings");
  for (const auto& a : map.actions())
    for (const engine::ActionBinding& b : a->bindings())
      fuzz::Check(b.deadZone >= 0.0f && b.deadZone <= 0.95f, "a dead zone out of range");
  return 0;
}
