#pragma once
// RectTransform: where a UI element sits inside its parent's rectangle (anchors, pivot, position, size).
#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace engine {

class Canvas;

/// A rectangle in canvas units: (x, y) is the lower-left corner, y grows upwards (as in the layout tools).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const UiRect&) const = default;
};

/// Layout of one UI element relative to the rectangle of its parent (or of the canvas for top-level ones).
/// Anchors are fractions of the parent rectangle, (0, 0) lower-left and (1, 1) upper-right. When both anchors
/// are equal the element has a fixed `sizeDelta`; when they differ it stretches and `sizeDelta` is added to
/// the anchored span. `anchoredPosition` moves the pivot away from the anchor point (canvas units, +y up).
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  /// Fixed-size element anchored at one point of its parent, e.g. SetAnchor({0, 0}) for the lower-left corner.
  RectTransform& SetAnchor(glm::vec2 anchor, glm::vec2 pivotPoint);
  RectTransform& SetAnchor(glm::vec2 anchor) { return SetAnchor(anchor, anchor); }
  /// Fills the parent, inset by `margin` canvas units on every side.
  RectTransform& Stretch(float margin = 0);

  /// This element's rectangle given its parent's rectangle.
  UiRect RectIn(const UiRect& parent) const;
  /// This element's rectangle in its canvas (walks up the parents that carry a RectTransform).
  UiRect rect() const;
  /// Width and height of rect().
  glm::vec2 size() const;
  /// The canvas this element belongs to (nearest one up the hierarchy), or nullptr.
  Canvas* canvas() const;
};

}  // namespace engine
