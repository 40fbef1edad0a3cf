#include "engine/ui/button_shortcut.h"

#include <cstdint>

#include "engine/input/input.h"
#include "engine/base/log.h"
#include "engine/object/screen_cover.h"
#include "engine/ui/button.h"

namespace engine {
namespace {
// Each shortcut is a pointer of its own, so it never lets go of a finger's press on the same button.
constexpr std::int64_t kShortcutTouchId = -200;
PointerEvent ShortcutPointer(const ButtonShortcut& shortcut) {
  PointerEvent e;
  e.id = PointerId{kShortcutTouchId, static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&shortcut))};
  return e;
}
}  // namespace

void ButtonShortcut::OnEnable() {
  InputAction* input = Input::Action(action);
  if (!input) {
    log::Warning("ButtonShortcut on '{0}': there is no input action '{1}'", name(), action);
    return;
  }
  callback_ = input->AddCallback([this](const ActionContext& c) {
    if (!alive() || !isActiveAndEnabled()) return;
    if (c.started()) Press();
    if (c.cancelled()) Release();
  });
}

void ButtonShortcut::OnDisable() {
  if (callback_ != 0)
    if (InputAction* input = Input::Action(action)) input->RemoveCallback(callback_);
  callback_ = 0;
  held_ = false;  // the button lets go of its own pointers when it is hidden
}

void ButtonShortcut::Press() {
  Button* button = GetComponent<Button>();
  if (!button || held_ || ScreenCover::Now()) return;
  held_ = true;
  button->OnPointerDown(ShortcutPointer(*this));
}

void ButtonShortcut::Release() {
  held_ = false;
  if (Button* button = GetComponent<Button>()) button->OnPointerUp(ShortcutPointer(*this), true);
}

}  // namespace engine
