#include "engine/ui/button.h"

#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/base/log.h"
#include "engine/ui/graphic.h"

namespace engine {

// ---- handler lists

void UiEvent::RemoveAllListeners() { listeners_.Clear(); }

void UiEvent::AddBinding(GameObject* target, std::string op, OpArg arg) {
  bindings_.push_back(
      {Ref<GameObject>(target), target ? target->name() : std::string(), std::move(op), std::move(arg)});
}

void UiEvent::ClearBindings() { bindings_.clear(); }

void UiEvent::Invoke(const Component& owner) const {
  // A copy: a handler may change this list (a click that re-binds its own button).
  const auto bindings = bindings_;
  for (const Binding& b : bindings) {
    GameObject* target = b.target.get();
    if (!target) {
      log::Warning("Button '{0}': the object '{1}' bound to {2} is gone", owner.name(), b.targetName, b.op);
      continue;
    }
    if (target->SendOperation(b.op, b.arg) == 0)
      log::Warning("Button '{0}': no component on '{1}' has the operation {2}", owner.name(), target->name(), b.op);
  }
  listeners_.ForEach([&](const Callback& fn) { Guarded(owner, "click handler", fn); });
}

// ---- the button

void Button::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ApplyTint();
}

void Button::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = target_.get()) old->stateTint = glm::vec4(1.0f);
  target_ = g;
  ApplyTint();
}

void Button::Click() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  onClick.Invoke(*this);
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  holders_.insert(e.id);
  ApplyTint();
  onPress.Invoke(*this);
}

void Button::OnPointerUp(const PointerEvent& e, bool inside) {
  if (holders_.erase(e.id) == 0) return;  // this pointer's press was not taken
  ApplyTint();
  if (!alive()) return;
  onRelease.Invoke(*this);
  if (inside && interactable_ && isActiveAndEnabled() && alive()) onClick.Invoke(*this);
}

void Button::OnCreate() {
  if (!target_) target_ = GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  // A held button that goes away counts as released, so a hold-to-attack does not stick.
  if (!holders_.empty()) {
    holders_.clear();
    onRelease.Invoke(*this);
  }
  ApplyTint();
}

void Button::ApplyTint() {
  const glm::vec4 tint = !interactable_ ? disabledTint : (pressed() ? pressedTint : normalTint);
  if (Graphic* g = target_.get()) g->stateTint = tint;
  // Labels and icons inside the button dim and darken with it.
  for (Graphic* child : gameObject().GetComponentsInChildren<Graphic>(true))
    if (child != target_.get() && child->GetComponentInParent<Button>() == this) child->stateTint = tint;
}

}  // namespace engine
