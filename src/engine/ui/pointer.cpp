/*
 * Turns SDL mouse and finger events into calls on UI components. A down searches the canvases for
 * the topmost element that stops it and remembers the handler found there in held_; later moves
 * and the up go by that entry alone, without another search. The wheel has no press to follow, so
 * it searches at the last mouse position. UiPointers connects the router to the input service for
 * as long as it lives.
 */
#include "engine/ui/pointer.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include "engine/input/input.h"
#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_controls.h"

namespace engine {
namespace {

// The right and bottom edges are outside, so a point on the edge shared by two neighbours belongs
// to one of them, and an empty rectangle contains nothing.
bool Inside(glm::vec4 r, glm::vec2 p) { return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w; }

// The nearest enabled handler on the element or its parents, up to its canvas.
Component* HandlerFor(GameObject& element) {
  for (Transform* t = &element.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->alive() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && !h->passesPointers && h->WantsPointers())
        return c.get();
    }
    // The canvas's own components have been tried by now; climbing further would hand the press to
    // something outside this canvas.
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// A handler that does not want pointers still stops them here, so a press can pass to its parents
// but not to elements drawn underneath.
bool StopsPointers(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
      if (!h->passesPointers) return true;
      // Skips the graphic test too, so a component that is both handler and graphic lets the
      // pointer through.
      continue;
    }
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
  }
  return false;
}

glm::vec4 RectOf(Component& handler, Canvas* canvas) {
  auto* rt = handler.GetComponent<RectTransform>();
  return rt && canvas ? canvas->ScreenRectOf(*rt) : glm::vec4(0.0f);
}

}  // namespace

Component* PointerRouter::HandlerAt(glm::vec2 screen, Canvas** canvasOut, bool* hitUi) {
  if (hitUi) *hitUi = false;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    const auto placed = canvas->Layout();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {  // last drawn is on top
      GameObject& go = it->element->gameObject();
      if (!Inside(it->screenRect, screen) || !it->Visible(screen) || !StopsPointers(go)) continue;
      if (hitUi) *hitUi = true;
      if (canvasOut) *canvasOut = canvas;
      // The search ends at the first element that stops the point, even when no handler is found
      // for it: a plain panel covers the buttons beneath it.
      return HandlerFor(go);
    }
  }
  return nullptr;
}

bool PointerRouter::Down(PointerId id, glm::vec2 screen) {
  if (held_.contains(id)) Up(id, screen);  // a lost up: release before the new press
  Canvas* canvas = nullptr;
  bool hit = false;
  Component* handler = HandlerAt(screen, &canvas, &hit);
  // With a hit but no handler the press is still taken from the world, yet nothing enters held_,
  // so this pointer's moves and up are ignored.
  if (!handler) return hit;
  // Stored before the callback, so that HeldBy and CancelAll already know this press from within
  // OnPointerDown.
  held_[id] = {Ref<Component>(handler), Ref<Component>(canvas)};
  PointerEvent e{id, screen, canvas};
  Guarded(*handler, "OnPointerDown", [&] { dynamic_cast<PointerHandler*>(handler)->OnPointerDown(e); });
  return true;
}

void PointerRouter::Move(PointerId id, glm::vec2 screen) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Component* handler = it->second.handler.get();
  if (!handler) return;
  PointerEvent e{id, screen, static_cast<Canvas*>(it->second.canvas.get())};
  Guarded(*handler, "OnPointerDrag", [&] { dynamic_cast<PointerHandler*>(handler)->OnPointerDrag(e); });
}

void PointerRouter::Up(PointerId id, glm::vec2 screen) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Held held = it->second;
  // Removed before the callback, so a handler that calls Up or CancelAll in turn does not get a
  // second up for this pointer.
  held_.erase(it);
  Component* handler = held.handler.get();
  if (!handler) return;
  auto* canvas = static_cast<Canvas*>(held.canvas.get());
  const bool inside = Inside(RectOf(*handler, canvas), screen);
  PointerEvent e{id, screen, canvas};
  Guarded(*handler, "OnPointerUp", [&] { dynamic_cast<PointerHandler*>(handler)->OnPointerUp(e, inside); });
}

void PointerRouter::CancelAll() {
  // Up erases from held_, which would break a loop over held_ itself. The far-off point makes the
  // releases count as outside.
  auto held = held_;
  for (auto& [id, h] : held) Up(id, {-1e9f, -1e9f});
  held_.clear();
}

Component* PointerRouter::HeldBy(PointerId id) const {
  auto it = held_.find(id);
  return it == held_.end() ? nullptr : it->second.handler.get();
}

bool PointerRouter::HandleEvent(const SDL_Event& ev) {
  const glm::vec2 screenSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  switch (ev.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const PointerId id{static_cast<std::int64_t>(ev.tfinger.touchId), static_cast<std::int64_t>(ev.tfinger.fingerId)};
      // SDL gives finger positions as fractions of the window: 0.5 on a screen 1920 pixels wide
      // becomes 960.
      const glm::vec2 p = glm::vec2(ev.tfinger.x, ev.tfinger.y) * screenSize;
      // A real finger (not SDL's copy of a mouse click) brings the touch controls out before it is routed.
      if (ev.type == SDL_FINGERDOWN && ev.tfinger.touchId != SDL_MOUSE_TOUCHID)
        Engine::Get().service<TouchUse>().NoteTouch();
      if (ev.type == SDL_FINGERDOWN)
        Down(id, p);
      else if (ev.type == SDL_FINGERMOTION)
        Move(id, p);
      else
        Up(id, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger events already came in
      if (ev.button.button != SDL_BUTTON_LEFT) return true;
      mouse_ = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
      if (ev.type == SDL_MOUSEBUTTONDOWN)
        Down({kMouseTouchId, 0}, {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
      else
        Up({kMouseTouchId, 0}, {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
      mouse_ = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
      Move({kMouseTouchId, 0}, mouse_);
      return true;
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // The handler under the mouse may be a button inside a list, so the wheel looks for a scroll
      // view from there upwards.
      if (Component* handler = HandlerAt(mouse_))
        if (auto* view = handler->GetComponentInParent<ScrollView>())
          view->Wheel(static_cast<float>(ev.wheel.y) * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      return true;
    default: return false;
  }
}

UiPointers::UiPointers() { Engine::Get().service<InputService>().SetPointerSink(this); }

UiPointers::~UiPointers() {
  // At the engine's end its services are out of reach already, the input service with them.
  if (auto* input = Engine::Get().findService<InputService>()) input->SetPointerSink(nullptr);
}

}  // namespace engine
