/*
 * Turns a finger or mouse drag on a round on-screen control into a stick vector no longer than 1,
 * and draws the control. Pointer events set held_ and pass through TrackPointer and Shape into
 * input_. While nobody holds the stick, rawInput can take a named input action instead.
 * Horizontal, Vertical and Draw all read rawInput, so the drawn handle also moves with that
 * action.
 */
#include "engine/input/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/painter.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Within this angle of the other axis a snapped axis reads 0 (eight-way stick feel).
constexpr float kSnapDegrees = 22.5f;
}  // namespace

FixedJoystick::FixedJoystick() { color = {0.08f, 0.09f, 0.12f, 0.45f}; }

// A held stick wins over the action. Without the service, the action or a press, the result is
// input_.
glm::vec2 FixedJoystick::rawInput() const {
  if (held_ || followAction.empty()) return input_;
  auto* input = Engine::Get().findService<InputService>();
  const InputAction* action = input ? input->actions().Find(followAction) : nullptr;
  if (!action || !action->isPressed()) return input_;
  // Shape divides by handleRange, so multiplying here cancels that: a full action value of 1 stays
  // 1 at a range of 0.8.
  return Shape(action->value() * handleRange);
}

float FixedJoystick::Horizontal() const {
  const glm::vec2 in = rawInput();
  return snapX ? Snap(in, in.x, true) : in.x;
}

float FixedJoystick::Vertical() const {
  const glm::vec2 in = rawInput();
  return snapY ? Snap(in, in.y, false) : in.y;
}

float FixedJoystick::Snap(glm::vec2 input, float value, bool horizontal) const {
  // Also guards the division below: value is a component of input, so if it isn't 0 the length
  // isn't either.
  if (value == 0.0f) return 0.0f;
  const float sign = value > 0 ? 1.0f : -1.0f;
  if (axisOptions != AxisOptions::Both) return sign;
  // Angle from straight up, 0..180 degrees.
  const float angle = glm::degrees(std::acos(std::clamp(input.y / glm::length(input), -1.0f, 1.0f)));
  if (horizontal) return (angle < kSnapDegrees || angle > 180.0f - kSnapDegrees) ? 0.0f : sign;
  return (angle > 90.0f - kSnapDegrees && angle < 90.0f + kSnapDegrees) ? 0.0f : sign;
}

// The unused axis is dropped before the length is measured, so it can't lift the stick out of the
// dead zone. Lengths between the dead zone and 1 pass unscaled; longer ones shrink to 1, so (3, 4)
// becomes (0.6, 0.8).
glm::vec2 FixedJoystick::Shape(glm::vec2 offset) const {
  glm::vec2 in = handleRange > 0 ? offset / handleRange : glm::vec2(0.0f);
  if (axisOptions == AxisOptions::Horizontal) in.y = 0;
  if (axisOptions == AxisOptions::Vertical) in.x = 0;
  const float m = glm::length(in);
  if (m <= deadZone || m == 0.0f) return {0.0f, 0.0f};
  return m > 1.0f ? in / m : in;
}

void FixedJoystick::SetInputFromOffset(glm::vec2 offset) { input_ = Shape(offset); }

void FixedJoystick::TrackPointer(const PointerEvent& e) {
  auto* rt = GetComponent<RectTransform>();
  // If the rect, the canvas or a positive radius is lacking, input_ keeps its previous value.
  Canvas* canvas = e.canvas ? e.canvas : (rt ? rt->canvas() : nullptr);
  if (!rt || !canvas) return;
  const glm::vec4 r = canvas->ScreenRectOf(*rt);
  const float radius = 0.5f * std::min(r.z, r.w);
  if (radius <= 0) return;
  const glm::vec2 center(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  const glm::vec2 d = e.screenPosition - center;
  // With the centre at (200, 500) and a radius of 100, a pointer at (200, 450) gives (0, 0.5),
  // half way up.
  SetInputFromOffset(glm::vec2(d.x, -d.y) / radius);  // screen y runs down, the stick's up is +1
}

void FixedJoystick::OnPointerDown(const PointerEvent& e) {
  held_ = true;
  TrackPointer(e);
}

void FixedJoystick::OnPointerDrag(const PointerEvent& e) {
  if (held_) TrackPointer(e);
}

void FixedJoystick::OnPointerUp(const PointerEvent&, bool) {
  held_ = false;
  input_ = {0.0f, 0.0f};
}

// Without this reset, a stick disabled while held would keep its last direction.
void FixedJoystick::OnDisable() {
  held_ = false;
  input_ = {0.0f, 0.0f};
}

void FixedJoystick::Draw(UiPainter& painter, glm::vec4 rect) {
  const float radius = 0.5f * std::min(rect.z, rect.w);
  const glm::vec2 center(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  const float s = painter.scale();
  const glm::vec4 base = drawColor();
  // Base: a dark translucent disc with a light rim and a faint inner ring that marks the dead zone.
  painter.Circle(center, radius, base, 3.0f * s, {1.0f, 1.0f, 1.0f, 0.35f * base.a / 0.45f});
  painter.Circle(center, radius * 0.62f, {0, 0, 0, 0}, 1.5f * s, {1.0f, 1.0f, 1.0f, 0.12f});
  // Four small direction ticks.
  const float tick = 6.0f * s;
  for (glm::vec2 dir : {glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(1, 0)}) {
    const glm::vec2 p = center + dir * (radius - 14.0f * s);
    painter.Circle(p, tick * 0.5f, {1.0f, 1.0f, 1.0f, 0.3f});
  }
  // Handle.
  const glm::vec2 in = rawInput();
  // Flips y back to screen direction; at full tilt the handle's centre is radius * handleRange
  // from the middle.
  const glm::vec2 at = center + glm::vec2(in.x, -in.y) * radius * handleRange;
  const float hr = radius * handleSize;
  painter.Circle(at + glm::vec2(0, 3.0f * s), hr, {0, 0, 0, 0.25f});  // soft drop shadow
  glm::vec4 handle = handleColor * stateTint;
  // Mixes in a tenth of white while held, so 0.5 becomes 0.55; alpha is unchanged.
  if (held_) handle = glm::vec4(glm::vec3(handle) * 0.9f + glm::vec3(0.1f), handle.a);
  painter.Circle(at, hr, handle, 2.0f * s, {0.2f, 0.22f, 0.28f, 0.6f});
}

}  // namespace engine
