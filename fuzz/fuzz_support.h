#pragma once
// What every fuzz target shares: a quiet log with the game's content registered, a check that stops the run with a
// message, and the promise every reader into a record keeps: load whole or leave the record as it was.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/content.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"

namespace fuzz {

/// The fuzzer's bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Once per run: logging goes to the captures only (a console line per input would slow the run a hundredfold),
/// and the game's content is registered, as the programs do before they read anything.
inline void Start() {
  static const bool started = [] {
    engine::log::SetConsoleEnabled(false);
    content::RegisterAll();
    return true;
  }();
  (void)started;
}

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

/// Reads the fuzz input into `record`: `readInput(record)` says whether it took the input (and checks what its
/// reader says about a refusal), `write(record)` is the text the game saves, `readWritten(record, text)` reads such
/// a text into a fresh record. A refused input must leave the record as it was; an accepted one must write a text
/// that reads back to the same record. True when the input was accepted, for the target's own checks.
template <class T, class ReadInput, class ReadWritten, class Write>
bool LoadOrLeave(T& record, ReadInput&& readInput, ReadWritten&& readWritten, Write&& write) {
  const std::string before = write(record);
  if (!readInput(record)) {
    Check(write(record) == before, "a refused file changed the record");
    return false;
  }
  const std::string after = write(record);
  T again;
  Check(readWritten(again, after), "a text the game wrote does not read back");
  Check(write(again) == after, "a text the game wrote reads back different");
  if constexpr (std::equality_comparable<T>) Check(again == record, "a text the game wrote reads back different");
  return true;
}

/// LoadOrLeave for a fresh save or data record (written with engine::json::Write) whose reader logs a refusal as
/// one error naming "fuzz.json".
template <class T, class ReadInput, class ReadWritten>
void LoadOrLeaveRecord(ReadInput&& readInput, ReadWritten&& readWritten) {
  T fresh;
  LoadOrLeave(
      fresh,
      [&](T& record) {
        engine::LogCapture log;
        const bool accepted = readInput(record);
        CheckErrors(log, accepted, "fuzz.json");
        return accepted;
      },
      readWritten, [](const T& record) { return engine::json::Write(record); });
}

}  // namespace fuzz
