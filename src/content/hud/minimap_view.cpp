/*
 * Switches one camera between framing the whole floor and following the player, choosing afresh
 * each frame from whether the full form is active and the main camera has bounds. The whole view
 * is recomputed every frame, while the corner view is set up only on leaving the whole view or
 * when the follow target differs.
 */
#include "content/hud/minimap_view.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/object/transform.h"
#include "engine/ui/rect_transform.h"

void MinimapView::Update() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  engine::GameObject* target = player.get();
  if (!camera || !target) return;
  const engine::GameObject* full = fullForm.get();
  const engine::Camera* main = engine::Camera::main();
  // The floor is what the main camera keeps to; without one (an open field) the map just follows.
  const bool whole = full && full->activeInHierarchy() && main && main->hasBounds();
  if (whole) {
    const glm::vec2 lo = main->boundsMin(), hi = main->boundsMax(), centre = (lo + hi) * 0.5f;
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + 1.0f;
    camera->Follow(nullptr);
    camera->SetOrthographicSize(half);
    transform().SetPosition({centre, transform().position().z});
    // Scales the world offset from the floor's centre to canvas units. On a 40 by 30 floor half is
    // 21, so a player 10 units right of centre puts the dot at 10 / 42 * 620, about 148 units
    // right.
    if (engine::RectTransform* dot = fullDot.get())
      dot->anchoredPosition = (glm::vec2(target->transform().position()) - centre) / (2.0f * half) * fullSize;
  } else if (whole_ || camera->followTarget() != target) {
    camera->SetOrthographicSize(cornerHalfHeight);
    camera->Follow(target);
    if (engine::RectTransform* dot = fullDot.get()) dot->anchoredPosition = {0.0f, 0.0f};
  }
  whole_ = whole;
}
