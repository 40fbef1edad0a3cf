#pragma once
// ScrollView: a window onto content taller than itself, dragged with a finger (or the mouse, or its wheel).
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer.h"

namespace engine {

class RectTransform;

/// Clips the drawing (and the touches) of everything below its object to its rectangle.
class RectMask : public Component {};

/// Vertical scrolling. The viewport is this object's rectangle (it clips its children, like a RectMask); the
/// content is a child anchored to the viewport's top whose anchoredPosition.y grows as it scrolls up, from 0
/// to contentHeight - viewportHeight. A flick keeps gliding and slows down.
class ScrollView : public Component, public PointerHandler {
 public:
  void SetContent(RectTransform* content);
  RectTransform* content() const { return content_.get(); }

  /// Scrolled distance in canvas units (the content's anchoredPosition.y), and its largest value.
  float scroll() const;
  float maxScroll() const;
  void SetScroll(float y);
  /// 0 at the top, 1 at the end.
  float normalizedPosition() const;
  bool atEnd() const { return maxScroll() - scroll() < 0.5f; }
  /// Canvas units per wheel notch.
  float wheelStep = 60.0f;
  /// Fraction of the glide speed left after one second.
  float deceleration = 0.135f;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool inside) override;
  /// Scrolls by wheel notches (positive: towards the top).
  void Wheel(float notches);

 protected:
  void Update() override;

 private:
  float ScaleOf(const PointerEvent& e) const;
  Ref<RectTransform> content_;
  bool dragging_ = false;
  float lastY_ = 0;
  float velocity_ = 0;  // canvas units per second, +: content moving up
  float lastMoveTime_ = 0;
};

}  // namespace engine
