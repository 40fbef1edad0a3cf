/*
 * Hands each written line first to the live captures, then to the console through spdlog. Captures
 * add their own address to a shared list when constructed and remove it when destroyed.
 */
#include "engine/base/log.h"

#include <algorithm>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {
// Built on first call, so logging during static initialisation finds it ready.
std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> v;
  return v;
}
bool gConsole = true;
}  // namespace

void log::Write(LogLevel level, std::string_view text) {
  for (LogCapture* c : captures()) c->lines_.push_back({level, std::string(text)});
  Echo(level, text);
}

void log::Echo(LogLevel level, std::string_view text) {
  if (!gConsole) return;
  // The console log goes to standard error, so that what a program prints on standard output stays clean.
  static const bool toStderr = [] {
    // Must run only once: spdlog throws when a logger name is registered twice.
    spdlog::set_default_logger(spdlog::stderr_color_mt("vellmora"));
    return true;
  }();
  (void)toStderr;
  switch (level) {
    // The text goes in as an argument, so braces in it are not read as format fields.
    case LogLevel::Info: spdlog::info("{}", text); break;
    case LogLevel::Warning: spdlog::warn("{}", text); break;
    case LogLevel::Error: spdlog::error("{}", text); break;
  }
}

void log::SetConsoleEnabled(bool on) { gConsole = on; }
bool log::ConsoleEnabled() { return gConsole; }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(captures(), this); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

// Counts lines whose whole text matches, not those merely containing it.
int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level && l.text == text; }));
}

}  // namespace engine
