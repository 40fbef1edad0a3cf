#pragma once
// A file the game cannot use (a damaged save, a broken settings file) is kept aside before anything replaces
// it, so whoever wants to know what broke it, or to mend it by hand, still has it.
#include <optional>
#include <string>

namespace engine::files {

struct DamagedCopy {
  /// Where the damaged file is kept; empty when no copy could be made (an error was logged).
  std::string path;
  /// False when the same damage had been kept already (each scene reads the saves anew): nothing new to tell.
  bool fresh = false;
};

/// Keeps the damaged file at `path` as "<path>.damaged" (".damaged.2" … ".damaged.9" beside older copies of other
/// contents; past those the newest replaces the last). `text` is what was read: it is copied and the file stays
/// where it is. When nothing could be read (`text` empty: too long, unreadable), the file itself is moved aside,
/// so that it is neither copied again at every start nor read again. A warning names the copy.
DamagedCopy KeepDamagedCopy(const std::string& path, const std::optional<std::string>& text);

}  // namespace engine::files
