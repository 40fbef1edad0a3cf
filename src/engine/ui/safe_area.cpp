/*
 * Stretches an element over its parent, then shrinks and shifts it by the screen insets, converted
 * from pixels to canvas units.
 */
#include "engine/ui/safe_area.h"

#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeArea::Fit() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Canvas* canvas = rect->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const ScreenInsets in = Screen::safeArea();
  const float l = in.left / scale + margin, r = in.right / scale + margin;
  const float t = in.top / scale + margin, b = in.bottom / scale + margin;
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {-(l + r), -(t + b)};
  // Uneven insets move the centre: 40 on the left and 20 at the bottom shift it by (20, 10).
  rect->anchoredPosition = {(l - r) * 0.5f, (b - t) * 0.5f};
}

}  // namespace engine
