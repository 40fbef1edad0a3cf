#pragma once
// The black overlay fades shared by the scene change and the scene fade-in: each frame covers the fraction
// fadeSpeed × frame time of the remaining distance to the target colour.
#include <glm/glm.hpp>

namespace fade {
/// A fade to black ends once the overlay's alpha reaches this.
inline constexpr float kOpaque = 0.95f;
/// A fade-in ends once the overlay's alpha falls to this.
inline constexpr float kClear = 0.05f;

/// The colour one frame of `deltaTime` seconds later, moving toward `target` (t clamped to [0, 1]).
glm::vec4 Step(glm::vec4 current, glm::vec4 target, float fadeSpeed, float deltaTime);
inline glm::vec4 Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
inline glm::vec4 Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
}  // namespace fade
