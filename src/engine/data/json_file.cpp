#include "engine/data/json_file.h"

namespace engine::json {

std::optional<nlohmann::json> LoadAssetJson(std::string_view name) {
  const std::string path = files::AssetPath(name);
  const std::optional<std::string> text = files::ReadText(path);
  if (!text) return std::nullopt;
  nlohmann::json value;
  if (!Parse(*text, path, value)) return std::nullopt;
  return value;
}

}  // namespace engine::json
