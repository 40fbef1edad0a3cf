/*
 * Lets a menu be used without a pointer by moving a highlighted focus over its buttons and
 * sliders. While enabled, two input callbacks lead to Navigate and Submit, which gather the usable
 * controls afresh on each press, so panels may open, close or change in between. Navigate picks a
 * target by position through Nearest and falls back to list order through Move. Changes of focus
 * go through Focus, which lends the control a border and gives the old one back, and Update drops
 * a focus that is no longer usable.
 */
#include "engine/ui/menu_navigator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/input/input.h"
#include "engine/object/screen_cover.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {
namespace {
constexpr std::int64_t kNavigatorTouchId = -300;
// In canvas units, as Image::borderWidth is.
constexpr float kFocusBorder = 5.0f;

/// A control's rectangle in canvas units (+y up), or nothing for a control without one.
std::optional<UiRect> Area(const Component& c) {
  const auto* rt = c.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  return rt->rect();
}

glm::vec2 Centre(const UiRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

/// Whether two rectangles share some of their extent across `direction` (they lie in one row or column).
bool InLine(const UiRect& a, const UiRect& b, glm::vec2 direction) {
  // The comparisons are strict, so rectangles that merely touch do not count: heights 0 to 40 and
  // 40 to 80 are separate rows.
  if (direction.x != 0.0f) return a.y < b.y + b.height && b.y < a.y + a.height;
  return a.x < b.x + b.width && b.x < a.x + a.width;
}

// Only enabled, interactable buttons and sliders qualify; other components are passed over.
bool Focusable(Component* c) {
  if (!c->isActiveAndEnabled()) return false;
  if (auto* b = dynamic_cast<Button*>(c)) return b->interactable();
  if (auto* s = dynamic_cast<Slider*>(c)) return s->interactable;
  return false;
}
}  // namespace

// The first active group with a usable control supplies the whole list, so the order of `groups`
// is a priority: an open dialog listed before its menu keeps the focus to itself. Controls from
// different groups are never mixed. Without groups, the navigator's own object is searched.
std::vector<Component*> MenuNavigator::Candidates() const {
  std::vector<Ref<GameObject>> list = groups;
  if (list.empty()) list.emplace_back(&gameObject());
  for (const Ref<GameObject>& group : list) {
    GameObject* go = group.get();
    if (!go || !go->activeInHierarchy()) continue;
    std::vector<Component*> controls;
    for (Component* c : go->GetComponentsInChildren<Component>())
      if (Focusable(c)) controls.push_back(c);
    if (!controls.empty()) return controls;
  }
  return {};
}

void MenuNavigator::Move(int steps) {
  const std::vector<Component*> controls = Candidates();
  if (controls.empty()) return;
  const auto at = std::find(controls.begin(), controls.end(), focused_.get());
  // With no live focus the result is the first control, whatever `steps` is.
  int index = 0;
  if (at != controls.end()) {
    const int n = static_cast<int>(controls.size());
    // C++ keeps the sign of a negative remainder, hence the second step: from index 0 of 4, one
    // step back gives -1, then 3.
    index = ((static_cast<int>(at - controls.begin()) + steps) % n + n) % n;
  }
  Focus(controls[static_cast<std::size_t>(index)]);
}

void MenuNavigator::Submit() {
  const std::vector<Component*> controls = Candidates();
  Component* control = focused_.get();
  if (!control || std::find(controls.begin(), controls.end(), control) == controls.end()) {
    Move(0);  // the first press on a freshly opened menu only shows where the focus is
    return;
  }
  // A slider has nothing to submit; it is changed through Navigate.
  auto* button = dynamic_cast<Button*>(control);
  if (!button) return;
  PointerEvent e;
  e.id = PointerId{kNavigatorTouchId, 0};
  // A press and a release with the same id imitate a tap, so the button runs its usual pointer
  // path. The release is skipped if the press destroyed the button.
  button->OnPointerDown(e);
  if (button->alive()) button->OnPointerUp(e, true);
}

void MenuNavigator::Navigate(glm::vec2 v) {
  // A tie counts as vertical, so an exact diagonal moves up or down.
  const bool vertical = std::abs(v.y) >= std::abs(v.x);
  Component* control = focused_.get();
  const std::vector<Component*> controls = Candidates();
  const bool live = control && std::find(controls.begin(), controls.end(), control) != controls.end();
  if (!live) {
    // With no usable focus, the first press only shows one on the first control, whichever way it
    // pointed.
    Move(0);
    return;
  }
  if (!vertical)
    if (auto* slider = dynamic_cast<Slider*>(control)) {
      // A slider takes left and right for its value, so the focus leaves it by up and down.
      slider->Step(v.x > 0.0f ? 1 : -1);
      return;
    }
  const glm::vec2 direction =
      vertical ? glm::vec2(0.0f, v.y > 0.0f ? 1.0f : -1.0f) : glm::vec2(v.x > 0.0f ? 1.0f : -1.0f, 0.0f);
  if (Component* next = Nearest(controls, *control, direction)) {
    Focus(next);
    return;
  }
  // Nothing that way: on through the list (a column wraps around, a row's ends step to the next line).
  const bool forward = vertical ? v.y < 0.0f : v.x > 0.0f;
  Move(forward ? 1 : -1);
}

Component* MenuNavigator::Nearest(const std::vector<Component*>& controls, const Component& from, glm::vec2 direction) {
  const std::optional<UiRect> start = Area(from);
  if (!start) return nullptr;
  // A control in the same row or column comes first, the nearest ahead; else the nearest, a step aside costing
  // twice a step ahead. So a table moves by rows and columns.
  constexpr float kAhead = 1.0f, kAsideInLine = 0.1f, kAsideAcross = 2.0f;
  Component* best = nullptr;
  // Pairs compare the flag first, so a control in line beats one out of line at any distance.
  // Moving right, one 200 ahead in the same row scores (false, 200) and beats one 100 ahead and 60
  // aside in another row, at (true, 220).
  std::pair<bool, float> bestScore{true, 0.0f};
  for (Component* c : controls) {
    const std::optional<UiRect> area = c == &from ? std::nullopt : Area(*c);
    if (!area) continue;
    const glm::vec2 delta = Centre(*area) - Centre(*start);
    const float ahead = glm::dot(delta, direction);
    if (ahead < kAhead) continue;
    // The size of the cross product with a unit direction, which is the distance off the line of
    // travel.
    const float aside = std::abs(delta.x * direction.y - delta.y * direction.x);
    const bool across = !InLine(*start, *area, direction);
    const std::pair<bool, float> score{across, ahead + (across ? kAsideAcross : kAsideInLine) * aside};
    // A strict comparison, so on equal scores the earlier control in the list wins.
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

void MenuNavigator::Focus(Component* control) {
  // Focusing the same control twice would otherwise save the focus border as its original look.
  if (control == focused_.get()) return;
  if (Component* old = focused_.get())
    if (auto* image = old->GetComponent<Image>()) {
      // Restored before the new control's look is saved, because the two fields hold just one. A
      // border changed elsewhere during focus is overwritten here.
      image->borderWidth = oldBorderWidth_;
      image->borderColor = oldBorderColor_;
    }
  // A control without an Image can still take the focus; it just shows no border.
  focused_ = control;
  if (control)
    if (auto* image = control->GetComponent<Image>()) {
      oldBorderWidth_ = image->borderWidth;
      oldBorderColor_ = image->borderColor;
      image->borderWidth = kFocusBorder;
      image->borderColor = focusColor;
    }
}

void MenuNavigator::Update() {
  // A focus left on a panel that closed goes away with it.
  Component* control = focused_.get();
  if (!control) return;
  const std::vector<Component*> controls = Candidates();
  // Clearing through Focus restores the border. This also happens when an earlier group gains a
  // usable control, since the list then comes from that group.
  if (std::find(controls.begin(), controls.end(), control) == controls.end()) Focus(nullptr);
}

void MenuNavigator::OnEnable() {
  // If the action is not found, no callback is added.
  if (InputAction* nav = Input::Action(navigateAction))
    navigateCallback_ = nav->AddCallback([this](const ActionContext& c) {
      // Acts on the started phase alone, and not while a screen cover is up, so input cannot reach
      // the menu beneath it.
      if (alive() && c.started() && !ScreenCover::Now()) Navigate(c.ReadVector2());
    });
  if (InputAction* submit = Input::Action(submitAction))
    submitCallback_ = submit->AddCallback([this](const ActionContext& c) {
      if (alive() && c.started() && !ScreenCover::Now()) Submit();
    });
}

void MenuNavigator::OnDisable() {
  // The callbacks capture `this`, so they must be removed here. The action is looked up again, so
  // `navigateAction` and `submitAction` must not change while the navigator is enabled.
  if (InputAction* nav = Input::Action(navigateAction); nav && navigateCallback_)
    nav->RemoveCallback(navigateCallback_);
  if (InputAction* submit = Input::Action(submitAction); submit && submitCallback_)
    submit->RemoveCallback(submitCallback_);
  // Zero means not registered, so a repeated disable removes nothing twice.
  navigateCallback_ = submitCallback_ = 0;
  Focus(nullptr);
}

}  // namespace engine
