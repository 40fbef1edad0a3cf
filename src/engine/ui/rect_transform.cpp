/*
 * Computes UI rectangles on demand from anchors, pivot, offset and size. Nothing is cached: rect()
 * recurses through the parents and applies RectIn at each level, so a changed field shows in the
 * next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform& RectTransform::SetAnchor(glm::vec2 anchor, glm::vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  return *this;
}

RectTransform& RectTransform::Stretch(float margin) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {-2.0f * margin, -2.0f * margin};
  return *this;
}

// In an 800 by 600 parent at the origin, anchors and pivot (1, 1), position (-10, -10) and
// sizeDelta (100, 50) put the pivot at (790, 590) and the lower-left corner at (690, 540).
UiRect RectTransform::RectIn(const UiRect& parent) const {
  const glm::vec2 origin(parent.x, parent.y), span(parent.width, parent.height);
  const glm::vec2 lo = origin + anchorMin * span, hi = origin + anchorMax * span;
  const glm::vec2 size = (hi - lo) + sizeDelta;
  const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  const glm::vec2 corner = pivotAt - pivot * size;
  return {corner.x, corner.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
  Canvas* c = canvas();
  // The canvas's own transform takes the canvas rectangle as it is, which ends the recursion.
  if (c && c->GetComponent<RectTransform>() == this) return c->rect();
  const Transform* parent = transform().parent();
  if (parent) {
    if (auto* prt = parent->gameObject().GetComponent<RectTransform>()) return RectIn(prt->rect());
  }
  return RectIn(c ? c->rect() : UiRect{});
}

glm::vec2 RectTransform::size() const {
  UiRect r = rect();
  return {r.width, r.height};
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
