#pragma once
// JSON records on disk: saves in the data folder and read-only data assets in the asset folder.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/data/json_record.h"

namespace engine::json {

/// Reads the file at `path` into `record` as Read does (fields present overwrite, absent ones stay). A missing or
/// unreadable file or a bad text logs an error naming the file, leaves the record untouched and returns false.
template <Record T>
bool ReadFile(std::string_view path, T& record, UnknownKeys unknownKeys = UnknownKeys::kIgnore) {
  const std::optional<std::string> text = files::ReadText(path);
  return text && Read(*text, record, path, unknownKeys);
}

/// Saves the record's text at `path`, replacing the old file only once the new one is complete.
template <Record T>
bool WriteFile(std::string_view path, const T& record) {
  return files::WriteText(path, Write(record));
}

/// The parsed file at `path`, or nothing with one error: "<kind> <path> could not be opened" when it is missing,
/// else the parser's (e.g. kind "Prop file").
std::optional<nlohmann::json> ReadJsonFile(std::string_view path, std::string_view kind);

/// The parsed data asset `name` below the asset folder (e.g. "data/player.json"), or nothing with an error naming
/// the file when it is missing or not valid JSON.
std::optional<nlohmann::json> LoadAssetJson(std::string_view name);

/// Fills `record` from the data asset `name` below the asset folder; errors as ReadFile. A key the record has no
/// field for is warned about (see UnknownKeys), unless the caller asks otherwise.
template <Record T>
bool LoadAsset(std::string_view name, T& record, UnknownKeys unknownKeys = UnknownKeys::kWarn) {
  return ReadFile(files::AssetPath(name), record, unknownKeys);
}

}  // namespace engine::json
