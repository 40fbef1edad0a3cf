#pragma once
// Walk parameters: one data asset per walk style (a tight room, a sprawling cave, ...).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/json_fields.h"

struct SimpleRandomWalkSO {
  /// Walks unioned into one room.
  int iterations = 10;
  /// Steps per walk.
  int walkLength = 10;
  /// After each walk, continue from a random cell already in the room (otherwise from the room's start).
  bool startRandomlyEachIteration = true;

  /// Reads a walk data file ({"iterations", "walkLength", "startRandomlyEachIteration"}; missing keys keep the
  /// class defaults). Files are loaded once per path by the engine's assets and shared read-only. A missing or
  /// broken file is logged and gives nullptr.
  static std::shared_ptr<const SimpleRandomWalkSO> Load(const std::string& path);
  /// How the engine's assets read the file at `path` (see engine::ReadsItself).
  static std::shared_ptr<const SimpleRandomWalkSO> ReadAsset(std::string_view path,
                                                             engine::json::UnknownKeys unknownKeys);
  /// The parameters a parsed file gives, or nullptr with one error naming `path` and the field.
  static std::shared_ptr<const SimpleRandomWalkSO> FromJson(
      const nlohmann::json& j, const std::string& path,
      engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);
};
