// Recorded runs, as players send them with bug reports: any text gives either nothing and a reason, or a
// record whose every frame has a length a clock can give, whose events lie on its frames and whose saves land
// inside the data folder; such a record writes back to one that reads the same.
#include <filesystem>
#include <optional>
#include <string>

#include "app/run_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  std::string why;
  const std::optional<RunRecord> r = RunRecord::FromJson(std::string(fuzz::Text(data, size)), why);
  if (!r) {
    fuzz::Check(!why.empty(), "a refused record without a reason");
    return 0;
  }
  for (const float dt : r->frames) fuzz::Check(dt > 0.0f && dt <= 1.0f, "a frame length no clock gives");
  for (const RunRecord::Event& e : r->events)
    fuzz::Check(e.frame >= 0 && e.frame < static_cast<std::int64_t>(r->frames.size()), "an event off the frames");
  for (const auto& [name, text] : r->saves)
    fuzz::Check(std::filesystem::path(name).filename() == name && name != ".." && name != ".",
                "a save outside the data folder");
  std::string again;
  const std::optional<RunRecord> back = RunRecord::FromJson(r->ToJson().dump(), again);
  fuzz::Check(back.has_value(), "a record the game wrote does not read back");
  fuzz::Check(back->ToJson() == r->ToJson(), "a record the game wrote reads back different");
  return 0;
}
