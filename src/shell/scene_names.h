#pragma once
// The scenes the run loop moves between.
#include <string_view>

namespace scene_names {
inline constexpr std::string_view kHome = "Home";
inline constexpr std::string_view kLoop = "Loop";
}  // namespace scene_names
