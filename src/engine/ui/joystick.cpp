/*
 * Turns a finger's position, or a followed input action, into a stick direction and draws the
 * stick. Pointer events pass through TrackPointer and Shape into `input_`; rawInput chooses
 * between that value and the action, and Horizontal, Vertical and Draw all read rawInput, so the
 * picture agrees with the unsnapped input. `held_` gives the finger priority from press to
 * release. Drawing reuses two cached pictures, repainted when their keys change.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/object/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/painter.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Within this angle of the other axis a snapped axis reads 0 (eight-way stick feel).
constexpr float kSnapDegrees = 22.5f;
}  // namespace

FixedJoystick::FixedJoystick() { color = {0.08f, 0.09f, 0.12f, 0.45f}; }

glm::vec2 FixedJoystick::rawInput() const {
  // While held, even a centred finger overrides the action.
  if (held_ || followAction.empty()) return input_;
  auto* input = Engine::Get().findService<InputService>();
  const InputAction* action = input ? input->actions().Find(followAction) : nullptr;
  if (!action || !action->isPressed()) return input_;
  // Multiplying by `handleRange` cancels the division in Shape, so a fully pressed key gives full
  // deflection whatever the range. Dead zone, axis options and the length limit still apply: (1,
  // 1) becomes about (0.71, 0.71).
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
  // Also protects the division below: a non-zero component means the input's length is not zero.
  if (value == 0.0f) return 0.0f;
  const float sign = value > 0 ? 1.0f : -1.0f;
  // Shape has already zeroed the other axis, so there is no angle to judge.
  if (axisOptions != AxisOptions::Both) return sign;
  // Angle from straight up, 0..180 degrees.
  const float angle = glm::degrees(std::acos(std::clamp(input.y / glm::length(input), -1.0f, 1.0f)));
  if (horizontal) return (angle < kSnapDegrees || angle > 180.0f - kSnapDegrees) ? 0.0f : sign;
  return (angle > 90.0f - kSnapDegrees && angle < 90.0f + kSnapDegrees) ? 0.0f : sign;
}

glm::vec2 FixedJoystick::Shape(glm::vec2 offset) const {
  // Converts from base radii to units of the range: with a range of 0.5, an offset of 0.25 becomes
  // 0.5. The unused axis is dropped before the length is taken, so sideways drift neither escapes
  // the dead zone nor shortens the result.
  glm::vec2 in = handleRange > 0 ? offset / handleRange : glm::vec2(0.0f);
  if (axisOptions == AxisOptions::Horizontal) in.y = 0;
  if (axisOptions == AxisOptions::Vertical) in.x = 0;
  const float m = glm::length(in);
  if (m <= deadZone || m == 0.0f) return {0.0f, 0.0f};
  // Values beyond the dead zone are not rescaled: with a dead zone of 0.2 the output starts just
  // above 0.2, not at 0.
  return m > 1.0f ? in / m : in;
}

void FixedJoystick::SetInputFromOffset(glm::vec2 offset) { input_ = Shape(offset); }

void FixedJoystick::TrackPointer(const PointerEvent& e) {
  auto* rt = GetComponent<RectTransform>();
  Canvas* canvas = e.canvas ? e.canvas : (rt ? rt->canvas() : nullptr);
  if (!rt || !canvas) return;
  const glm::vec4 r = canvas->ScreenRectOf(*rt);
  // The stick is a circle fitted to the shorter side, as in Draw; the two must agree or the handle
  // would drift from the finger.
  const float radius = 0.5f * std::min(r.z, r.w);
  if (radius <= 0) return;
  const glm::vec2 center(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  const glm::vec2 d = e.screenPosition - center;
  // For a 200-pixel square centred at (200, 500), a touch at (250, 450) gives (0.5, 0.5).
  SetInputFromOffset(glm::vec2(d.x, -d.y) / radius);  // screen y runs down, the stick's up is +1
}

void FixedJoystick::OnPointerDown(const PointerEvent& e) {
  // The stick deflects from the press itself, without waiting for a drag.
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

void FixedJoystick::OnDisable() {
  // Disabling under a finger must not leave a deflection behind, since rawInput returns `input_`
  // as it stands.
  held_ = false;
  input_ = {0.0f, 0.0f};
}

void FixedJoystick::Draw(UiPainter& painter, glm::vec4 rect) {
  const float radius = 0.5f * std::min(rect.z, rect.w);
  const glm::vec2 center(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  const float s = painter.scale();
  const glm::vec4 base = drawColor();

  // Base: a dark translucent disc with a light rim, a faint inner ring that marks the dead zone and four small
  // direction ticks, painted once at the base's place within its pixel grid.
  const glm::vec2 corner = glm::floor(center - radius) - 1.0f;
  // The fractional part of the centre belongs to the key because it shifts the disc within its
  // pixels; moving by whole pixels reuses the picture.
  const glm::vec4 baseKey[3] = {{rect.z, rect.w, s, 0.0f}, base, {glm::fract(center), 0.0f, 0.0f}};
  if (!base_.texture || !std::equal(baseKey, baseKey + 3, base_.key)) {
    const int size = static_cast<int>(std::ceil(2.0f * radius)) + 3;
    UiPainter::Picture picture(size, size);
    const glm::vec2 c = center - corner;
    // The rim's alpha follows the base's, reaching 0.35 at the default base alpha of 0.45, so both
    // fade together.
    picture.Circle(c, radius, base, 3.0f * s, {1.0f, 1.0f, 1.0f, 0.35f * base.a / 0.45f});
    picture.Circle(c, radius * 0.62f, {0, 0, 0, 0}, 1.5f * s, {1.0f, 1.0f, 1.0f, 0.12f});
    const float tick = 6.0f * s;
    for (glm::vec2 dir : {glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(1, 0)})
      picture.Circle(c + dir * (radius - 14.0f * s), tick * 0.5f, {1.0f, 1.0f, 1.0f, 0.3f});
    base_.texture = Texture::Create(std::move(picture.image()));
    std::copy(baseKey, baseKey + 3, base_.key);
  }
  const auto baseSize = static_cast<float>(base_.texture->width());
  // Drawn with a white tint because the colours are already painted in.
  painter.DrawTexture(*base_.texture, {}, {corner.x, corner.y, baseSize, baseSize}, glm::vec4(1.0f));

  // Handle, with a soft drop shadow, painted once and moved with the finger.
  const glm::vec2 in = rawInput();
  const glm::vec2 at = center + glm::vec2(in.x, -in.y) * radius * handleRange;
  const float hr = radius * handleSize;
  glm::vec4 handle = handleColor * stateTint;
  // A held handle is blended a tenth of the way to white: a channel of 0.5 becomes 0.55.
  if (held_) handle = glm::vec4(glm::vec3(handle) * 0.9f + glm::vec3(0.1f), handle.a);
  // Position is left out on purpose, so dragging does not repaint the picture.
  const glm::vec4 handleKey[3] = {{hr, s, 0.0f, 0.0f}, handle, {}};
  const float margin = std::ceil(hr) + 2.0f;
  if (!handle_.texture || !std::equal(handleKey, handleKey + 3, handle_.key)) {
    // The extra height holds the shadow, which is shifted down by 3 units: radius 42 at scale 1
    // gives 88 by 91 pixels.
    const int w = static_cast<int>(2.0f * margin), h = static_cast<int>(2.0f * margin + std::ceil(3.0f * s));
    UiPainter::Picture picture(w, h);
    const glm::vec2 c(margin, margin);
    picture.Circle(c + glm::vec2(0, 3.0f * s), hr, {0, 0, 0, 0.25f});
    picture.Circle(c, hr, handle, 2.0f * s, {0.2f, 0.22f, 0.28f, 0.6f});
    handle_.texture = Texture::Create(std::move(picture.image()));
    std::copy(handleKey, handleKey + 3, handle_.key);
  }
  // Rounded to whole pixels so the finished picture is not resampled as it moves.
  const glm::vec2 from = glm::round(at) - margin;
  painter.DrawTexture(
      *handle_.texture, {},
      {from.x, from.y, static_cast<float>(handle_.texture->width()), static_cast<float>(handle_.texture->height())},
      glm::vec4(1.0f));
}

}  // namespace engine
