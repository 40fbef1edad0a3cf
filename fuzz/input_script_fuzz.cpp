// Input scripts: any text gives either nothing (with an error naming the file) or a script whose events all
// lie on frames a run can reach.
#include "engine/input/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  engine::LogCapture log;
  const auto script = engine::InputScript::FromJson(fuzz::Text(data, size), "fuzz.json");
  if (!script) {
    fuzz::CheckErrors(log, false, "fuzz.json");
    return 0;
  }
  fuzz::Check(script->lastFrame() <= 1'001'000'000, "an event lies past any reachable frame");
  if (script->size() > 0) fuzz::Check(!script->EventsAt(script->lastFrame()).empty(), "the last frame has no events");
  return 0;
}
