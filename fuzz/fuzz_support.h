#pragma once
// What every fuzz target shares: a quiet log, the asset folder, and a check that stops the run with a message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/log.h"

namespace fuzz {

/// The fuzzer's bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Logging goes to the captures only: a console line per input would slow the run a hundredfold.
inline void Quiet() { engine::log::SetConsoleEnabled(false); }

/// A broken promise of the reader under test: reported like a crash, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

/// A reader that refuses its input logs exactly one error, which names the file; one that accepts logs none.
inline void CheckErrors(const engine::LogCapture& log, bool accepted, std::string_view source) {
  const auto errors = log.Texts(engine::LogLevel::Error);
  if (accepted) {
    Check(errors.empty(), "an accepted file logged an error");
  } else {
    Check(errors.size() == 1, "a refused file did not log exactly one error");
    Check(errors[0].find(source) != std::string::npos, "the error does not name the file");
  }
}

}  // namespace fuzz
