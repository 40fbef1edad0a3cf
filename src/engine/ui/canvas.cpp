/*
 * Places a canvas's elements on the screen and draws them. Layout walks the object tree, works out
 * each rectangle in canvas units and records it in screen pixels with the clip it inherits;
 * DrawScreen and ScreenRectOf both work from that list. Enabled canvases register themselves in a
 * shared list, from which ActiveCanvases builds its sorted result.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/ui/pointer.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/painter.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

std::vector<Canvas*>& canvases() {
  static std::vector<Canvas*> v;
  return v;
}

// Rectangles are x, y, width, height, and a negative width means no clip at all. (0, 0, 100, 100)
// with (80, 50, 100, 100) gives (80, 50, 20, 50). Rectangles that do not meet give a zero size,
// never a negative one, which would read as unclipped.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Masks(const GameObject& go) { return go.GetComponent<RectMask>() || go.GetComponent<ScrollView>(); }

// Without a camera: world (0, 0) at the screen centre, 48 pixels per unit, +y up.
constexpr float kFallbackPixelsPerUnit = 48.0f;

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() {
  ScreenLayers::Remove(this);
  std::erase(canvases(), this);
}

namespace {
float gUserScale = 1.0f;
}  // namespace

void Canvas::SetUserScale(float scale) { gUserScale = scale > 0.0f ? scale : 1.0f; }
float Canvas::userScale() { return gUserScale; }

// The smaller ratio wins, so the whole reference area fits: 1280x720 on a 1920x1080 screen gives
// 1.5, and a user scale of 0.8 makes it 1.2 in screen space. World-space canvases ignore the user
// scale. Unusable sizes give 1, which keeps the divisions by this factor valid.
float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  const float fit = std::min(static_cast<float>(screenWidth) / referenceResolution.x,
                             static_cast<float>(screenHeight) / referenceResolution.y);
  return renderMode == CanvasRenderMode::ScreenSpace ? fit * gUserScale : fit;
}

float Canvas::scaleFactor() const { return ScaleFactor(Screen::width(), Screen::height()); }

UiRect Canvas::rect() const {
  const float s = scaleFactor();
  return {0.0f, 0.0f, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
  const float s = scaleFactor();
  return {p.x * s, static_cast<float>(Screen::height()) - p.y * s};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
  const float s = scaleFactor();
  return {p.x / s, (static_cast<float>(Screen::height()) - p.y) / s};
}

glm::vec2 Canvas::WorldToScreen(glm::vec3 world) {
  if (Camera* cam = Camera::main()) return cam->WorldToScreen(world);
  return {static_cast<float>(Screen::width()) * 0.5f + world.x * kFallbackPixelsPerUnit,
          static_cast<float>(Screen::height()) * 0.5f - world.y * kFallbackPixelsPerUnit};
}

// Runs a full Layout on each call. An element that was not placed, such as an inactive one, gets
// an all-zero rectangle.
glm::vec4 Canvas::ScreenRectOf(const RectTransform& element) const {
  for (const Placed& p : Layout())
    if (p.element == &element) return p.screenRect;
  return {0, 0, 0, 0};
}

// The right and bottom edges are outside, so a point on the border of two adjoining clips belongs
// to one of them.
bool Canvas::Placed::Visible(glm::vec2 p) const {
  return clip.z < 0 || (p.x >= clip.x && p.x < clip.x + clip.z && p.y >= clip.y && p.y < clip.y + clip.w);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Highest sortingOrder first; the stable sort leaves equal ones in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return out;
}

std::vector<Canvas::Placed> Canvas::Layout() const {
  std::vector<Placed> out;
  const float s = scaleFactor();
  const float screenH = static_cast<float>(Screen::height());
  // Rectangles are worked out in canvas units (+y up) and turned into screen pixels (+y down) as they are placed.
  auto toScreen = [&](const UiRect& r) {
    // The y axis flips, so the rectangle's top edge becomes its origin: at scale 1.5 on 1080 rows,
    // y 100 with height 50 lands at 855.
    return glm::vec4(r.x * s, screenH - (r.y + r.height) * s, r.width * s, r.height * s);
  };

  struct Walk {
    const Canvas* canvas;
    std::vector<Placed>& out;
    decltype(toScreen)& convert;
    float s;
    float screenH;
    // Depth first, parents before children, so children draw over their parents. An inactive
    // object ends its whole branch.
    void Visit(const GameObject& go, const UiRect& parentRect, bool parentIsRect, glm::vec4 clip) {
      if (!go.alive() || !go.activeInHierarchy()) return;
      auto* rt = go.GetComponent<RectTransform>();
      // An object without a RectTransform hands its parent's rectangle on, but its children are
      // told the parent is no rectangle, so in world space they take their own world positions.
      UiRect mine = parentRect;
      if (rt) {
        if (canvas->renderMode == CanvasRenderMode::WorldSpace && !parentIsRect) {
          // A world-space element hangs at its own world position; its pivot is that point.
          const glm::vec2 p = Canvas::WorldToScreen(go.transform().position());
          const glm::vec2 at(p.x / s, (screenH - p.y) / s);
          mine = {at.x - rt->pivot.x * rt->sizeDelta.x, at.y - rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x,
                  rt->sizeDelta.y};
        } else {
          mine = rt->RectIn(parentRect);
        }
        // Stored before the mask narrows the clip: a mask limits its descendants, not itself.
        out.push_back({rt, convert(mine), clip});
        if (Masks(go)) clip = Intersect(clip, out.back().screenRect);
      }
      const Transform& t = go.transform();
      for (std::size_t i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        if (child.GetComponent<Canvas>()) continue;  // a nested canvas draws itself
        Visit(child, mine, rt != nullptr, clip);
      }
    }
  };
  Walk walk{this, out, toScreen, s, screenH};
  const GameObject& root = gameObject();
  const UiRect canvasRect = rect();
  if (auto* rt = root.GetComponent<RectTransform>()) out.push_back({rt, toScreen(canvasRect)});
  const Transform& t = root.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (child.GetComponent<Canvas>()) continue;
    // Starts with no clip, marked by the negative width.
    walk.Visit(child, canvasRect, renderMode == CanvasRenderMode::ScreenSpace, glm::vec4(0, 0, -1, -1));
  }
  return out;
}

void Canvas::DrawScreen(DrawList& out, int width, int height) {
  if (!isActiveAndEnabled()) return;
  UiPainter painter(out, ScaleFactor(width, height));
  for (const Placed& p : Layout()) {
    const bool clipped = p.clip.z >= 0;
    if (clipped && (p.clip.z <= 0 || p.clip.w <= 0)) continue;  // masked away entirely
    if (clipped) painter.PushClip(p.clip);
    // Skipping a disabled graphic stays inside this loop, so the PopClip below still matches its
    // PushClip.
    for (Graphic* g : p.element->gameObject().GetComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      Guarded(*g, "Draw", [&] { g->Draw(painter, p.screenRect); });
    }
    if (clipped) painter.PopClip();
  }
}

void Canvas::OnEnable() {
  Engine::Get().service<UiPointers>();  // touches must reach the canvas from the first frame on
  ScreenLayers::Add(this);
  // The search keeps a canvas from being listed, and so returned by ActiveCanvases, twice.
  if (std::find(canvases().begin(), canvases().end(), this) == canvases().end()) canvases().push_back(this);
}

void Canvas::OnDisable() {
  ScreenLayers::Remove(this);
  std::erase(canvases(), this);
}

// The destructor repeats this removal; erasing an entry that is already gone from the list does
// nothing.
void Canvas::OnDestroy() { OnDisable(); }

}  // namespace engine
