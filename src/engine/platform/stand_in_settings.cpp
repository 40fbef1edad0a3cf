#include "engine/platform/stand_in_settings.h"

#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace engine::stand_ins {
namespace {

// Empty means nothing was set in code. A stored None is different: it forces normal behaviour even
// when the environment variable asks for a failure.
std::optional<AdFailure> adOverride;
std::optional<LoginFailure> loginOverride;

/// The enumerator whose name is `text` (enumerators and names are in the same order).
template <class T, std::size_t N>
std::optional<T> ByName(std::string_view text, const std::array<std::string_view, N>& names) {
  // The index becomes the enumerator, so "no-fill" at index 3 yields NoFill.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<T>(i);
  return std::nullopt;
}

template <std::size_t N>
std::string Listed(const std::array<std::string_view, N>& names) {
  std::string out;
  for (const std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

/// Reads an environment variable through `parse`; an unknown value is reported once per variable and value.
template <class T, class Parse>
T FromEnvironment(const char* variable, Parse parse, const std::string& values, std::string& reported) {
  const char* text = std::getenv(variable);
  // An unset variable and an empty one both mean None, without a warning.
  if (!text || !*text) return T::None;
  if (auto value = parse(text)) return *value;
  // Asking again with the same bad text stays quiet.
  if (reported != text) {
    reported = text;
    log::Warning("{} has an unknown value '{}' (use one of: {}); the stand-in behaves normally", variable, text,
                 values);
  }
  return T::None;
}

}  // namespace

std::optional<AdFailure> ParseAdFailure(std::string_view text) { return ByName<AdFailure>(text, kAdFailureNames); }

std::optional<LoginFailure> ParseLoginFailure(std::string_view text) {
  return ByName<LoginFailure>(text, kLoginFailureNames);
}

AdFailure CurrentAdFailure() {
  // Each variable has its own memory, so a bad ad value cannot silence the login warning.
  static std::string reported;
  if (adOverride) return *adOverride;
  return FromEnvironment<AdFailure>("VELLMORA_AD_FAILURE", ParseAdFailure, Listed(kAdFailureNames), reported);
}

LoginFailure CurrentLoginFailure() {
  static std::string reported;
  if (loginOverride) return *loginOverride;
  return FromEnvironment<LoginFailure>("VELLMORA_LOGIN_FAILURE", ParseLoginFailure, Listed(kLoginFailureNames),
                                       reported);
}

void SetAdFailure(std::optional<AdFailure> failure) { adOverride = failure; }
void SetLoginFailure(std::optional<LoginFailure> failure) { loginOverride = failure; }

}  // namespace engine::stand_ins
