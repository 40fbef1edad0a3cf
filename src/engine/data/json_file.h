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
bool ReadFile(std::string_view path, T& record) {
  const std::optional<std::string> text = files::ReadText(path);
  return text && Read(*text, record, path);
}

/// Saves the record's text at `path`, replacing the old file only once the new one is complete.
template <Record T>
bool WriteFile(std::string_view path, const T& record) {
  return files::WriteText(path, Write(record));
}

/// The parsed data asset `name` below the asset folder (e.g. "data/player.json"), or nothing with an error naming
/// the file when it is missing or not valid JSON.
std::optional<nlohmann::json> LoadAssetJson(std::string_view name);

/// Fills `record` from the data asset `name` below the asset folder; errors as ReadFile.
template <Record T>
bool LoadAsset(std::string_view name, T& record) {
  return ReadFile(files::AssetPath(name), record);
}

}  // namespace engine::json
