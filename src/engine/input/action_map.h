#pragma once
// Actions: named game inputs (Move, PrimaryAttack, ...) fed by keyboard keys and game controllers.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>
#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/data/json_fields.h"

namespace engine {

enum class ActionType { Button, Vector2 };
enum class ActionPhase { Waiting, Started, Performed, Cancelled };

class InputAction;

/// What an action callback receives.
struct ActionContext {
  const InputAction* action = nullptr;
  ActionPhase phase = ActionPhase::Waiting;
  glm::vec2 value{0.0f};
  bool started() const { return phase == ActionPhase::Started; }
  bool performed() const { return phase == ActionPhase::Performed; }
  bool cancelled() const { return phase == ActionPhase::Cancelled; }
  float ReadFloat() const { return value.x; }
  glm::vec2 ReadVector2() const { return value; }
};

/// One source feeding an action.
struct ActionBinding {
  enum class Kind { Key, KeyComposite, GamepadButton, GamepadComposite, GamepadAxis, GamepadStick };
  Kind kind = Kind::Key;
  SDL_Keycode key = SDLK_UNKNOWN;  ///< Key
  /// Composites: a 2D vector from four keys (KeyComposite: SDL keycodes) or four controller buttons
  /// (GamepadComposite: SDL_GameControllerButton values, e.g. the d-pad). Opposite sources cancel out.
  int up = 0, down = 0, left = 0, right = 0;
  int button = -1;        ///< GamepadButton: SDL_GameControllerButton
  int axis = -1;          ///< GamepadAxis: SDL_GameControllerAxis (triggers as buttons)
  int stick = 0;          ///< GamepadStick: 0 left, 1 right
  float deadZone = 0.2f;  ///< sticks and axes, fraction of full travel
};

/// A named input. Button actions: a press gives Started then Performed, the release of the last held source
/// gives Cancelled. Vector2 actions: leaving (0, 0) gives Started and Performed, each change while non-zero
/// Performed, returning to (0, 0) Cancelled. Callbacks run in the order added, in the input stage of a frame.
class InputAction {
 public:
  InputAction(std::string name, ActionType type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  ActionType type() const { return type_; }
  ActionPhase phase() const { return phase_; }
  glm::vec2 value() const { return value_; }
  bool isPressed() const { return phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed; }
  /// Went down / up during this frame's input stage.
  bool WasPressedThisFrame() const { return pressedFrame_; }
  bool WasReleasedThisFrame() const { return releasedFrame_; }

  using Callback = std::function<void(const ActionContext&)>;
  /// One callback for all three phases (the usual game-side handler that switches on the phase); it lives as
  /// long as the token, and falls silent when `owner` is destroyed.
  [[nodiscard]] Subscription Subscribe(Callback fn) { return callbacks_.Subscribe(std::move(fn)); }
  [[nodiscard]] Subscription Subscribe(const Object& owner, Callback fn) {
    return callbacks_.Subscribe(owner, std::move(fn));
  }
  /// The same with ids, and for one phase only; RemoveCallback takes the id back.
  int AddCallback(Callback fn) { return static_cast<int>(callbacks_.Add(std::move(fn))); }
  int AddStarted(Callback fn) { return OnPhase(ActionPhase::Started, std::move(fn)); }
  int AddPerformed(Callback fn) { return OnPhase(ActionPhase::Performed, std::move(fn)); }
  int AddCancelled(Callback fn) { return OnPhase(ActionPhase::Cancelled, std::move(fn)); }
  void RemoveCallback(int id) { callbacks_.Remove(static_cast<Event<const ActionContext&>::Id>(id)); }
  /// Drops every callback (the scene that added them is gone).
  void ClearCallbacks();

  std::vector<ActionBinding>& bindings() { return bindings_; }
  const std::vector<ActionBinding>& bindings() const { return bindings_; }

  /// Feeds the action its new combined value (the map computes it from the bindings each frame).
  void Update(glm::vec2 value);
  void BeginFrame() { pressedFrame_ = releasedFrame_ = false; }
  /// Back to Waiting with a Cancelled callback if it was active (focus loss, map disabled).
  void Reset();

 private:
  int OnPhase(ActionPhase phase, Callback fn);
  void Fire(ActionPhase phase);

  std::string name_;
  ActionType type_;
  ActionPhase phase_ = ActionPhase::Waiting;
  glm::vec2 value_{0.0f};
  bool pressedFrame_ = false, releasedFrame_ = false;
  std::vector<ActionBinding> bindings_;
  // One list for every phase, so callbacks run in the order added whichever phases they follow.
  Event<const ActionContext&> callbacks_;
};

/// The set of actions and their bindings, loaded from a bindings file (see assets/data/input/bindings.json):
/// { "actions": [ { "name": "Move", "type": "vector2",
///                  "bindings": [ { "composite": { "up": "W", "down": "S", "left": "A", "right": "D" } },
///                                { "gamepad": "leftstick", "deadzone": 0.2 },
///                                { "composite": { "up": "dpup", ... }, "device": "gamepad" } ] },
///                { "name": "PrimaryAttack", "type": "button",
///                  "bindings": [ { "key": "J" }, { "gamepad": "x" } ] } ] }
/// Key names are SDL key names ("W", "Space", "Left Shift", "Up"); gamepad names are SDL controller button
/// names ("a", "b", "x", "y", "leftshoulder", "rightshoulder", "start", "back", "dpup", ...), the axes
/// "lefttrigger"/"righttrigger" (pressed past the dead zone) and the sticks "leftstick"/"rightstick".
/// An optional "deadzone" (0..1) sits beside "gamepad"; "device" (beside "composite") is "keyboard" or "gamepad".
class ActionMap {
 public:
  /// Parses a bindings document whole. The first value it cannot use gives false and one error naming
  /// `sourceName` and the field ("actions[2].bindings[0].device"), and leaves every action as it was. Keys
  /// nothing reads are warned about, or treated as `unknownKeys` says (refused: false, nothing changes).
  bool LoadJson(std::string_view jsonText, std::string_view sourceName = "bindings",
                json::UnknownKeys unknownKeys = json::UnknownKeys::kWarn);
  /// Reads a bindings file (absolute, or relative to the asset folder).
  bool LoadFile(const std::string& path, json::UnknownKeys unknownKeys = json::UnknownKeys::kWarn);

  InputAction& Add(std::string name, ActionType type);
  /// The action, or nullptr.
  InputAction* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

 private:
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
