#pragma once
// The save files in the persistent data folder (names as stored; each begins with a slash), and the two steps
// every owner of a save record takes: read it if the file is there, write it whole.
#include <optional>
#include <string>
#include <string_view>

#include "engine/files.h"
#include "engine/json_file.h"

namespace save_files {
inline constexpr std::string_view kPlayerData = "/playerData.json";
inline constexpr std::string_view kFloorData = "/playerFloorData.json";
inline constexpr std::string_view kDeathData = "/playerDeathData.json";
inline constexpr std::string_view kPrivacyData = "/playerPrivacyData.json";

/// Keeps a copy of the save at `path` that could not be read as "<path>.damaged" (or ".damaged.2" … when older
/// copies of other contents are there), before any later save replaces it, and says so in the log. `text` is
/// what was read, or nothing when the file could not even be read. Returns the copy's path, empty if none.
std::string KeepDamagedCopy(const std::string& path, const std::optional<std::string>& text);

/// Reads the save `name` with `read(text, path)`, which applies it to its record and says whether it could.
/// A missing file is no error and leaves the record as it is (false). A file that cannot be read, is not valid
/// JSON or holds a value its record refuses is logged by the reader, leaves the record as it was, and is kept
/// aside (KeepDamagedCopy) so the player's progress is not lost to the next save.
template <class Reader>
bool ReadWith(std::string_view name, Reader&& read) {
  const std::string path = engine::files::DataPath(name);
  if (!engine::files::Exists(path)) return false;
  const std::optional<std::string> text = engine::files::ReadText(path);
  if (text && read(*text, path)) return true;
  KeepDamagedCopy(path, text);
  return false;
}

/// When the save `name` exists, overwrites the fields of `record` that it holds; see ReadWith. True when the
/// file was read.
template <engine::json::Record T>
bool ReadIfPresent(std::string_view name, T& record) {
  return ReadWith(
      name, [&](const std::string& text, const std::string& path) { return engine::json::Read(text, record, path); });
}

/// Replaces the save `name` with the record's text; the old file stays whole if the write fails (logged).
template <engine::json::Record T>
bool Write(std::string_view name, const T& record) {
  return engine::json::WriteFile(engine::files::DataPath(name), record);
}
}  // namespace save_files
