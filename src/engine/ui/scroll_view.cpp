/*
 * Scrolls content by writing its anchoredPosition.y, which is the only record of the scroll
 * distance. Drags, wheel notches and the glide in Update all go through SetScroll, which clamps to
 * the current range. Dragging also measures a speed, and Update carries on with it once the finger
 * has lifted.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollView::SetContent(RectTransform* content) {
  content_ = content;
  if (content) {
    content->anchorMin = {0.0f, 1.0f};
    content->anchorMax = {1.0f, 1.0f};
    content->pivot = {0.5f, 1.0f};
    content->anchoredPosition = {0.0f, 0.0f};
  }
}

float ScrollView::scroll() const {
  RectTransform* c = content_.get();
  return c ? c->anchoredPosition.y : 0.0f;
}

float ScrollView::maxScroll() const {
  RectTransform* c = content_.get();
  auto* viewport = GetComponent<RectTransform>();
  if (!c || !viewport) return 0.0f;
  // sizeDelta.y is the content's full height only because SetContent gives it equal vertical
  // anchors. Content shorter than the viewport yields 0, so it cannot scroll.
  return std::max(0.0f, c->sizeDelta.y - viewport->size().y);
}

void ScrollView::SetScroll(float y) {
  if (RectTransform* c = content_.get()) c->anchoredPosition.y = std::clamp(y, 0.0f, maxScroll());
}

float ScrollView::normalizedPosition() const {
  const float m = maxScroll();
  return m > 0 ? scroll() / m : 1.0f;
}

float ScrollView::ScaleOf(const PointerEvent& e) const {
  const Canvas* canvas = e.canvas;
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

void ScrollView::OnPointerDown(const PointerEvent& e) {
  dragging_ = true;
  lastY_ = e.screenPosition.y;
  velocity_ = 0;
  lastMoveTime_ = Time::unscaledTime();
}

void ScrollView::OnPointerDrag(const PointerEvent& e) {
  if (!dragging_) return;
  // Screen y runs down: dragging the finger up moves the content up.
  const float dy = (lastY_ - e.screenPosition.y) / ScaleOf(e);
  lastY_ = e.screenPosition.y;
  SetScroll(scroll() + dy);
  const float now = Time::unscaledTime();
  const float dt = now - lastMoveTime_;
  // Several moves can share one time stamp; the earlier speed is then kept, which also avoids
  // dividing by zero.
  if (dt > 0) velocity_ = dy / dt;
  lastMoveTime_ = now;
}

void ScrollView::OnPointerUp(const PointerEvent&, bool) {
  dragging_ = false;
  // A finger that rested before lifting does not flick.
  if (Time::unscaledTime() - lastMoveTime_ > 0.1f) velocity_ = 0;
}

void ScrollView::Wheel(float notches) {
  velocity_ = 0;
  SetScroll(scroll() - notches * wheelStep);
}

void ScrollView::Update() {
  if (dragging_ || velocity_ == 0.0f) return;
  const float dt = Time::unscaledDeltaTime();  // the privacy screen scrolls while the game is paused too
  SetScroll(scroll() + velocity_ * dt);
  // Raising to the power dt makes the slowdown independent of the frame rate: at 0.135, a speed of
  // 1000 falls to 135 after one second, however many frames that took.
  velocity_ *= std::pow(deceleration, dt);
  if (std::abs(velocity_) < 5.0f || scroll() <= 0.0f || atEnd()) velocity_ = 0;
}

}  // namespace engine
