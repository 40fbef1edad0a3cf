#pragma once
// Button: a touchable UI element with click, press and release handler lists.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/object/operations.h"
#include "engine/ui/pointer.h"

namespace engine {

class GameObject;
class Graphic;

/// A list of handlers run in order: plain callbacks added in code, and named-operation bindings (the calls a
/// scene sets up: target object + operation name + argument, delivered like SendOperation). Each handler is
/// an exception boundary: a throw is logged with the button's object and the list goes on.
class UiEvent {
 public:
  using Callback = std::function<void()>;
  /// The usual way: the callback lives as long as the token (and falls silent when `owner` is destroyed).
  [[nodiscard]] Subscription Subscribe(Callback fn) { return listeners_.Subscribe(std::move(fn)); }
  [[nodiscard]] Subscription Subscribe(const Object& owner, Callback fn) {
    return listeners_.Subscribe(owner, std::move(fn));
  }
  /// Returns an id for RemoveListener.
  Event<>::Id AddListener(Callback fn) { return listeners_.Add(std::move(fn)); }
  void RemoveListener(Event<>::Id id) { listeners_.Remove(id); }
  /// Removes the callbacks added in code (bindings stay, as a scene's persistent calls do).
  void RemoveAllListeners();

  /// Calls `op` with `arg` on every component of `target` that knows it.
  void AddBinding(GameObject* target, std::string op, OpArg arg = {});
  void ClearBindings();

  std::size_t listenerCount() const { return listeners_.size(); }
  std::size_t bindingCount() const { return bindings_.size(); }

  /// Runs bindings first (in the order added), then the callbacks. `owner` names the button in error lines.
  void Invoke(const Component& owner) const;

 private:
  struct Binding {
    Ref<GameObject> target;
    std::string targetName;
    std::string op;
    OpArg arg;
  };
  Event<> listeners_;
  std::vector<Binding> bindings_;
};

/// A click is a press and a release over the button by the same pointer; `onPress` and `onRelease` fire for
/// every press and for its release wherever it ends (hold-to-attack buttons). Non-interactable buttons ignore
/// pointers and draw dimmed. The target graphic (the Image on the same object by default) is tinted while held.
class Button : public Component, public PointerHandler {
 public:
  UiEvent onClick;
  UiEvent onPress;
  UiEvent onRelease;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool pressed() const { return !holders_.empty(); }

  /// Multipliers on the target graphic's colour.
  glm::vec4 normalTint{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledTint{0.5f, 0.5f, 0.5f, 0.6f};
  void SetTargetGraphic(Graphic* g);
  Graphic* targetGraphic() const { return target_.get(); }

  /// Runs the click handlers as if tapped (does nothing while not interactable or inactive).
  void Click();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool inside) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void ApplyTint();
  bool interactable_ = true;
  std::set<PointerId> holders_;
  Ref<Graphic> target_;
};

}  // namespace engine
