/*
 * Runs one step with the console off while a capture collects what it logs, then either replays
 * those lines to the console or turns the first error among them into a one-line message.
 */
#include "app/startup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"

bool StartupStep(std::string_view program, std::string_view what, const std::function<bool()>& step,
                 std::string* reason) {
  const bool console = engine::log::ConsoleEnabled();
  bool ok = false;
  std::vector<engine::LogCapture::Line> lines;
  {
    engine::LogCapture capture;
    engine::log::SetConsoleEnabled(false);
    try {
      ok = step();
    } catch (const std::bad_alloc&) {
      // Logged while the capture is open, so it can become the printed reason; `ok` stays false.
      engine::log::Error("out of memory");
    }
    engine::log::SetConsoleEnabled(console);
    lines = capture.lines();
  }
  if (ok) {
    // Captures around the step have seen its lines already: they go to the console only.
    for (const auto& line : lines) engine::log::Echo(line.level, line.text);
    return true;
  }
  std::string why;
  for (const auto& line : lines)
    if (line.level == engine::LogLevel::Error) {
      why = line.text;
      break;
    }
  if (reason) *reason = why;
  // A string_view need not end in a zero byte, hence the explicit lengths.
  std::fprintf(stderr, "%.*s: %.*s%s%s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(what.size()), what.data(), why.empty() ? "" : ": ", why.c_str());
  return false;
}
