#pragma once
// The save files in the persistent data folder (names as stored; each begins with a slash), and the two steps
// every owner of a save record takes: read it if the file is there, write it whole.
#include <string>
#include <string_view>

#include "engine/files.h"
#include "engine/json_file.h"

namespace save_files {
inline constexpr std::string_view kPlayerData = "/playerData.json";
inline constexpr std::string_view kFloorData = "/playerFloorData.json";
inline constexpr std::string_view kDeathData = "/playerDeathData.json";
inline constexpr std::string_view kPrivacyData = "/playerPrivacyData.json";

/// When the save `name` exists, overwrites the fields of `record` that it holds. A missing file is no error and
/// leaves the record as it is; a file that is not valid JSON is logged and leaves it as it is too. True when the
/// file was read.
template <engine::json::Record T>
bool ReadIfPresent(std::string_view name, T& record) {
  const std::string path = engine::files::DataPath(name);
  return engine::files::Exists(path) && engine::json::ReadFile(path, record);
}

/// Replaces the save `name` with the record's text; the old file stays whole if the write fails (logged).
template <engine::json::Record T>
bool Write(std::string_view name, const T& record) {
  return engine::json::WriteFile(engine::files::DataPath(name), record);
}
}  // namespace save_files
