// The player's settings file: any text gives either settings within their ranges, which write back to a text
// that reads to the same settings, or nothing and a reason.
#include <optional>
#include <string>

#include "engine/settings/settings.h"
#include "fuzz_support.h"

namespace {

// Settings read from `text` into `s`; false (and `s` untouched) when the text is refused.
bool ReadInto(engine::Settings& s, std::string_view text, std::string* why = nullptr) {
  const std::optional<engine::Settings> read = engine::SettingsFromJson(text, why);
  if (read) s = *read;
  return read.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  engine::Settings s;
  const bool accepted = fuzz::LoadOrLeave(
      s,
      [&](engine::Settings& settings) {
        std::string why;
        if (ReadInto(settings, fuzz::Text(data, size), &why)) return true;
        fuzz::Check(!why.empty(), "refused settings without a reason");
        return false;
      },
      [](engine::Settings& settings, std::string_view text) { return ReadInto(settings, text); },
      engine::SettingsToJson);
  if (!accepted) return 0;
  fuzz::Check(s.musicVolume >= 0.0f && s.musicVolume <= 1.0f, "music volume out of range");
  fuzz::Check(s.effectsVolume >= 0.0f && s.effectsVolume <= 1.0f, "effects volume out of range");
  fuzz::Check(s.uiScale >= engine::Settings::kMinUiScale && s.uiScale <= engine::Settings::kMaxUiScale,
              "UI scale out of range");
  return 0;
}
