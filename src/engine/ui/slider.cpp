/*
 * Keeps a value within a range, shows it as the fill amount of an image, and lets a pointer or
 * single steps change it. Every change of value or range ends in SetValue, which clamps and
 * refreshes the image but tells no one; Follow and Step compare the value before and after it and
 * call Report themselves.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetValue(float v) {
  value_ = std::clamp(v, min_, std::max(min_, max_));
  Refresh();
}

// A minimum above the maximum pushes the maximum up with it, so the range may become empty but
// never inverted; SetMaxValue does the reverse.
void Slider::SetMinValue(float v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetFillImage(Image* image) {
  fill_ = image;
  if (image) image->fillMethod = FillMethod::Horizontal;
  Refresh();
}

void Slider::OnCreate() {
  if (fill_) return;
  // The usual layout: a child "Fill" (or "Fill Area/Fill") carrying the bar's image.
  for (const char* path : {"Fill", "Fill Area/Fill"})
    if (Transform* t = transform().Find(path))
      if (auto* img = t->gameObject().GetComponent<Image>()) {
        SetFillImage(img);
        return;
      }
}

void Slider::OnPointerDown(const PointerEvent& e) { Follow(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { Follow(e); }

void Slider::Follow(const PointerEvent& e) {
  auto* rt = GetComponent<RectTransform>();
  if (!interactable || !rt || !e.canvas || !isActiveAndEnabled()) return;
  const glm::vec4 r = e.canvas->ScreenRectOf(*rt);
  if (r.z <= 0) return;
  // With the bar at x 100 and 200 pixels wide, a pointer at 150 gives 0.25, which is 25 in a range
  // of 0 to 100. Positions past either end stick to that end.
  const float t = std::clamp((e.screenPosition.x - r.x) / r.z, 0.0f, 1.0f);
  float v = min_ + t * (max_ - min_);
  if (wholeNumbers) v = std::round(v);
  const float before = value_;
  SetValue(v);
  if (value_ != before) Report();
}

// In a range of 0 to 1 with stepFraction 0.1, one step up from 0.34 gives 0.44, which snaps to
// 0.4.
void Slider::Step(int direction) {
  if (direction == 0 || max_ <= min_) return;
  float v = value_ + static_cast<float>(direction) * stepFraction * (max_ - min_);
  if (wholeNumbers) v = std::round(v);
  // Steps land on the grid they make, so ten steps from any value reach the end exactly.
  else
    v = min_ + std::round((v - min_) / (stepFraction * (max_ - min_))) * stepFraction * (max_ - min_);
  const float before = value_;
  SetValue(v);
  if (value_ != before) Report();
}

void Slider::Report() {
  // Iterates over a copy, so a callback may add or remove handlers without upsetting the loop.
  const auto handlers = onValueChanged;
  for (const auto& fn : handlers) Guarded(*this, "onValueChanged", [&] { fn(value_); });
}

void Slider::Refresh() {
  if (Image* img = fill_.get()) img->SetFillAmount(normalizedValue());
}

}  // namespace engine
