// The player's settings file: any text gives either settings within their ranges, which write back to a text
// that reads to the same settings, or nothing and a reason.
#include <optional>
#include <string>

#include "engine/settings/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  std::string why;
  const std::optional<engine::Settings> s = engine::SettingsFromJson(fuzz::Text(data, size), &why);
  if (!s) {
    fuzz::Check(!why.empty(), "refused settings without a reason");
    return 0;
  }
  fuzz::Check(s->musicVolume >= 0.0f && s->musicVolume <= 1.0f, "music volume out of range");
  fuzz::Check(s->effectsVolume >= 0.0f && s->effectsVolume <= 1.0f, "effects volume out of range");
  fuzz::Check(s->uiScale >= engine::Settings::kMinUiScale && s->uiScale <= engine::Settings::kMaxUiScale,
              "UI scale out of range");
  const std::optional<engine::Settings> again = engine::SettingsFromJson(engine::SettingsToJson(*s));
  fuzz::Check(again && *again == *s, "written settings read back different");
  return 0;
}
