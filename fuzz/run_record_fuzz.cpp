// Recorded runs, as players send them with bug reports: any text gives either nothing and a reason, or a
// record whose every frame has a length a clock can give, whose events lie on its frames and whose saves land
// inside the data folder; such a record writes back to one that reads the same.
#include <filesystem>
#include <optional>
#include <string>

#include "app/run_record.h"
#include "fuzz_support.h"

namespace {

// The record in `text` put into `r`; false (and `r` untouched) when the text is refused.
bool ReadInto(RunRecord& r, std::string_view text, std::string& why) {
  std::optional<RunRecord> read = RunRecord::FromJson(std::string(text), why);
  if (read) r = std::move(*read);
  return read.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  RunRecord r;
  const bool accepted = fuzz::LoadOrLeave(
      r,
      [&](RunRecord& record) {
        std::string why;
        if (ReadInto(record, fuzz::Text(data, size), why)) return true;
        fuzz::Check(!why.empty(), "a refused record without a reason");
        return false;
      },
      [](RunRecord& record, std::string_view text) {
        std::string why;
        return ReadInto(record, text, why);
      },
      [](const RunRecord& record) { return record.ToJson().dump(); });
  if (!accepted) return 0;
  for (const float dt : r.frames) fuzz::Check(dt > 0.0f && dt <= 1.0f, "a frame length no clock gives");
  for (const RunRecord::Event& e : r.events)
    fuzz::Check(e.frame >= 0 && e.frame < static_cast<std::int64_t>(r.frames.size()), "an event off the frames");
  for (const auto& [name, text] : r.saves)
    fuzz::Check(std::filesystem::path(name).filename() == name && name != ".." && name != ".",
                "a save outside the data folder");
  return 0;
}
