#pragma once
// Logging: info, warning and error lines through spdlog; tests capture them with LogCapture.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {
void Write(LogLevel level, std::string_view text);

template <class... A>
void Info(fmt::format_string<A...> f, A&&... args) {
  Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... args) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
  Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
}
/// Writes a line to the console only (when it is on): for a line the captures have already seen once.
void Echo(LogLevel level, std::string_view text);
/// Silences the console (captures still see every line); the simulator and tests use it.
void SetConsoleEnabled(bool on);
bool ConsoleEnabled();
}  // namespace log

/// Records every line logged while it lives (nested captures each see every line).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Has(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void log::Write(LogLevel, std::string_view);
  std::vector<Line> lines_;
};

}  // namespace engine
