#pragma once
// The save files in the persistent data folder (names as stored; each begins with a slash).
#include <string_view>

namespace save_files {
inline constexpr std::string_view kPlayerData = "/playerData.json";
inline constexpr std::string_view kFloorData = "/playerFloorData.json";
inline constexpr std::string_view kDeathData = "/playerDeathData.json";
inline constexpr std::string_view kPrivacyData = "/playerPrivacyData.json";
}  // namespace save_files
