#include "content/hud/bubble_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

/// Screen pixels kept free between a bubble and the screen's edge.
constexpr float kEdgeMargin = 6.0f;
constexpr float kVisibleAlpha = 0.05f;

float Overlap(const glm::vec4& a, const glm::vec4& b) {
  const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

/// The part of `r` outside the screen (less the margin).
float Outside(const glm::vec4& r, glm::vec2 screen) {
  const glm::vec4 inside{kEdgeMargin, kEdgeMargin, screen.x - 2.0f * kEdgeMargin, screen.y - 2.0f * kEdgeMargin};
  return r.z * r.w - Overlap(r, inside);
}

/// Slides `r` along one axis (0: x, 1: y) so that it lies inside the screen where it fits.
glm::vec4 SlideInside(glm::vec4 r, glm::vec2 screen, int axis) {
  const float size = axis == 0 ? r.z : r.w;
  float& at = axis == 0 ? r.x : r.y;
  const float high = screen[axis] - kEdgeMargin - size;
  if (at > high) at = high;
  if (at < kEdgeMargin) at = kEdgeMargin;
  return r;
}

/// The player's figure on screen, which a bubble must not hide either.
std::optional<glm::vec4> PlayerRectangle() {
  engine::GameObject* player = engine::FindWithTag(tags::kPlayer);
  const auto* sprite = player ? player->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
  if (!sprite) return std::nullopt;
  const engine::Bounds b = sprite->bounds();
  const glm::vec2 low = engine::Canvas::WorldToScreen({b.min(), 0.0f});
  const glm::vec2 high = engine::Canvas::WorldToScreen({b.max(), 0.0f});
  return glm::vec4(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                   std::abs(high.y - low.y));
}

}  // namespace

std::vector<glm::vec4> HudRectangles() {
  std::vector<glm::vec4> out;
  const float screenArea = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
  for (const engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
    if (canvas->renderMode != engine::CanvasRenderMode::ScreenSpace) continue;
    for (const engine::Canvas::Placed& p : canvas->Layout()) {
      const auto* graphic = p.element->GetComponent<engine::Graphic>();
      if (!graphic || !graphic->isActiveAndEnabled() || graphic->drawColor().a < kVisibleAlpha) continue;
      if (p.screenRect.z * p.screenRect.w > 0.25f * screenArea) continue;
      out.push_back(p.screenRect);
    }
  }
  return out;
}

void BubblePlacement::Update() {
  auto* panel = GetComponent<engine::RectTransform>();
  engine::Transform* hanger = transform().parent();
  if (!panel || !hanger) return;
  const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  const glm::vec3 feet = hanger->position() - glm::vec3(0.0f, above, 0.0f);
  const glm::vec2 origin = engine::Canvas::WorldToScreen(feet);
  const float pixelsPerUnit = std::abs(engine::Canvas::WorldToScreen(feet + glm::vec3(1.0f, 0.0f, 0.0f)).x - origin.x);
  if (pixelsPerUnit <= 0.0f) return;
  auto* canvas = GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const glm::vec2 size = panel->sizeDelta * scale;

  // Each place: the anchor (world units from the speaker's feet), the panel's pivot, the axis it may slide on,
  // and how much less a player likes it than right above the speaker (in screen pixels of sliding).
  struct Place {
    glm::vec2 anchor, pivot;
    int slide;
    float dislike;
  };
  const float middle = above * 0.5f;
  // Raised a little, a bubble clears the head (and the weapon) of a player who stands beside the speaker.
  const float raised = above + 0.35f, higher = above + 0.7f;
  const std::array<Place, 6> places = {{{{0.0f, above}, {0.5f, 0.0f}, 0, 0.0f},
                                        {{0.0f, raised}, {0.5f, 0.0f}, 0, 20.0f},
                                        {{0.0f, higher}, {0.5f, 0.0f}, 0, 40.0f},
                                        {{0.0f, -belowFeet}, {0.5f, 1.0f}, 0, 60.0f},
                                        {{halfWidth, middle}, {0.0f, 0.5f}, 1, 90.0f},
                                        {{-halfWidth, middle}, {1.0f, 0.5f}, 1, 90.0f}}};
  std::vector<glm::vec4> keepClear = HudRectangles();
  if (const auto player = PlayerRectangle()) keepClear.push_back(*player);

  // Every place, slid along its axis a step at a time: the first whole and clear one, close to its speaker,
  // wins; where none is, the one hidden least.
  constexpr float kSlideStep = 16.0f;
  constexpr int kSlideSteps = 16;
  constexpr float kHiddenWeight = 1000.0f;
  const Place* best = nullptr;
  glm::vec4 bestRect{0.0f};
  float bestCost = 0.0f;
  for (const Place& place : places) {
    const glm::vec2 at = origin + glm::vec2(place.anchor.x, -place.anchor.y) * pixelsPerUnit;
    // Screen rectangles grow downwards; the pivot's y counts from the bottom.
    const glm::vec4 base{at.x - place.pivot.x * size.x, at.y - (1.0f - place.pivot.y) * size.y, size.x, size.y};
    for (int step = -kSlideSteps; step <= kSlideSteps; ++step) {
      glm::vec4 r = base;
      (place.slide == 0 ? r.x : r.y) += static_cast<float>(step) * kSlideStep;
      r = SlideInside(r, screen, place.slide);
      float hidden = Outside(r, screen);
      for (const glm::vec4& other : keepClear) hidden += Overlap(r, other);
      const float moved = std::abs(place.slide == 0 ? r.x - base.x : r.y - base.y);
      const float cost = hidden * kHiddenWeight + moved + place.dislike;
      if (!best || cost < bestCost) {
        best = &place;
        bestRect = r;
        bestCost = cost;
      }
    }
  }
  // Back from the chosen screen rectangle to the panel's pivot, in world units from the hanger.
  panel->pivot = best->pivot;
  const glm::vec2 pivotOnScreen{bestRect.x + best->pivot.x * size.x, bestRect.y + (1.0f - best->pivot.y) * size.y};
  const glm::vec2 offset = (pivotOnScreen - origin) / pixelsPerUnit;
  transform().SetPosition(feet + glm::vec3(offset.x, -offset.y, 0.0f));
}
