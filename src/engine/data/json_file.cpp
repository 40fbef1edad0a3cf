/*
 * Chains files::ReadText and Parse to turn a whole file into a JSON tree; each step logs its own
 * failure, so callers only test the optional.
 */
#include "engine/data/json_file.h"

#include "engine/base/log.h"

namespace engine::json {

std::optional<nlohmann::json> ReadJsonFile(std::string_view path, std::string_view kind) {
  // Tested first so that a missing file logs this message, kind included, and not ReadText's.
  if (!files::Exists(path)) {
    log::Error("{0} {1} could not be opened", kind, path);
    return std::nullopt;
  }
  const std::optional<std::string> text = files::ReadText(path);
  nlohmann::json value;
  if (!text || !Parse(*text, path, value)) return std::nullopt;
  return value;
}

std::optional<nlohmann::json> LoadAssetJson(std::string_view name) {
  const std::string path = files::AssetPath(name);
  const std::optional<std::string> text = files::ReadText(path);
  if (!text) return std::nullopt;
  nlohmann::json value;
  if (!Parse(*text, path, value)) return std::nullopt;
  return value;
}

}  // namespace engine::json
