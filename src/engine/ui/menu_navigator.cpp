#include "engine/ui/menu_navigator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine {
namespace {
constexpr std::int64_t kNavigatorTouchId = -300;
constexpr float kFocusBorder = 5.0f;
}  // namespace

std::vector<Button*> MenuNavigator::Candidates() const {
  for (const Ref<GameObject>& group : groups) {
    GameObject* go = group.get();
    if (!go || !go->activeInHierarchy()) continue;
    std::vector<Button*> buttons;
    for (Button* b : go->GetComponentsInChildren<Button>())
      if (b->interactable() && b->isActiveAndEnabled()) buttons.push_back(b);
    if (!buttons.empty()) return buttons;
  }
  return {};
}

void MenuNavigator::Move(int steps) {
  const std::vector<Button*> buttons = Candidates();
  if (buttons.empty()) return;
  const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
  int index = 0;
  if (at != buttons.end()) {
    const int n = static_cast<int>(buttons.size());
    index = ((static_cast<int>(at - buttons.begin()) + steps) % n + n) % n;
  }
  Focus(buttons[static_cast<std::size_t>(index)]);
}

void MenuNavigator::Submit() {
  const std::vector<Button*> buttons = Candidates();
  Button* button = focused_.get();
  if (!button || std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
    Move(0);  // the first press on a freshly opened menu only shows where the focus is
    return;
  }
  PointerEvent e;
  e.id = PointerId{kNavigatorTouchId, 0};
  button->OnPointerDown(e);
  if (button->alive()) button->OnPointerUp(e, true);
}

void MenuNavigator::Focus(Button* button) {
  if (button == focused_.get()) return;
  if (Button* old = focused_.get())
    if (auto* image = old->GetComponent<Image>()) {
      image->borderWidth = oldBorderWidth_;
      image->borderColor = oldBorderColor_;
    }
  focused_ = button;
  if (button)
    if (auto* image = button->GetComponent<Image>()) {
      oldBorderWidth_ = image->borderWidth;
      oldBorderColor_ = image->borderColor;
      image->borderWidth = kFocusBorder;
      image->borderColor = focusColor;
    }
}

void MenuNavigator::Update() {
  // A focus left on a panel that closed goes away with it.
  Button* button = focused_.get();
  if (!button) return;
  const std::vector<Button*> buttons = Candidates();
  if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) Focus(nullptr);
}

void MenuNavigator::OnEnable() {
  if (InputAction* nav = Input::Action(navigateAction))
    navigateCallback_ = nav->AddCallback([this](const ActionContext& c) {
      if (!alive() || !c.started() || ads::AdOnScreen()) return;
      const glm::vec2 v = c.ReadVector2();
      const bool vertical = std::abs(v.y) >= std::abs(v.x);
      const bool forward = vertical ? v.y < 0.0f : v.x > 0.0f;
      Move(focused_ ? (forward ? 1 : -1) : 0);
    });
  if (InputAction* submit = Input::Action(submitAction))
    submitCallback_ = submit->AddCallback([this](const ActionContext& c) {
      if (alive() && c.started() && !ads::AdOnScreen()) Submit();
    });
}

void MenuNavigator::OnDisable() {
  if (InputAction* nav = Input::Action(navigateAction); nav && navigateCallback_)
    nav->RemoveCallback(navigateCallback_);
  if (InputAction* submit = Input::Action(submitAction); submit && submitCallback_)
    submit->RemoveCallback(submitCallback_);
  navigateCallback_ = submitCallback_ = 0;
  Focus(nullptr);
}

}  // namespace engine
