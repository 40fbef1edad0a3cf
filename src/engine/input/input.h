#pragma once
// The input service: keyboard and controller state, actions, and pointer events handed on to the UI.
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <SDL_events.h>
#include <SDL_keycode.h>

#include "engine/object/event.h"
#include "engine/input/action_map.h"
#include "engine/input/pointer_sink.h"
#include "engine/render/screen.h"
#include "engine/object/service.h"

namespace engine {

class InputScript;

/// Collects the SDL events the window backend dispatches (or a script injects) and applies them at the start
/// of each frame, before anything else runs: key states, pointer events (to the UI's sink), game controllers, then
/// actions. The first use loads the default bindings from assets/data/input/bindings.json.
class InputService final : public Service, public EventSink {
 public:
  /// The default bindings, below the asset folder.
  static constexpr const char* kBindingsFile = "data/input/bindings.json";

  InputService();
  ~InputService() override;

  /// From the window: queued until this service's input stage; events that come after it, still inside this
  /// frame's input stage (the window polled later), are applied at once.
  void HandleEvent(const SDL_Event& event) override;
  /// Queues an event for the next input stage (tests, the simulator).
  void Queue(const SDL_Event& event) { queue_.push_back(event); }
  void PollInput() override;
  void LateFrame(float dt) override;
  /// A scene load lets go of every held finger and drops every action callback (their components are gone);
  /// key states survive, so a key held across the load gives no new GetKeyDown, while its action starts again
  /// for the new scene's listeners.
  void SceneUnloaded() override;

  bool GetKey(SDL_Keycode key) const { return held_.contains(key); }
  bool GetKeyDown(SDL_Keycode key) const { return downs_.contains(key); }
  bool GetKeyUp(SDL_Keycode key) const { return ups_.contains(key); }

  ActionMap& actions() { return actions_; }
  /// Where pointer events go (the UI's routing); nullptr drops them. The sink unsets itself before it goes.
  void SetPointerSink(PointerSink* sink) { pointers_ = sink; }

  /// Plays a script of input events from the next frame on (replaces any running script).
  void Play(std::shared_ptr<InputScript> script);
  bool scriptRunning() const { return script_ != nullptr; }

  /// Raised in the input stage after the window lost the keyboard focus, was minimised or the app went to the
  /// background (phones): whatever runs the game pauses it here.
  Event<> focusLost;

  /// What the player pressed for a remapping: a key, or a controller button (SDL_GameControllerButton).
  struct Press {
    SDL_Keycode key = SDLK_UNKNOWN;
    int padButton = -1;
  };
  /// Hands the next key or controller button pressed to `take` instead of to the game (no action, no key
  /// state sees it). Calling it again replaces the waiting callback; CancelCapture drops it.
  void CaptureNextPress(std::function<void(Press)> take) { capture_ = std::move(take); }
  void CancelCapture() { capture_ = nullptr; }
  bool capturing() const { return capture_ != nullptr; }
  /// Sees every event as it is applied, in order (the recorder of played runs); an empty function: nobody.
  void SetEventTap(std::function<void(const SDL_Event&)> tap) { tap_ = std::move(tap); }

  /// Game controllers opened so far (SDL_GameController*), for diagnostics.
  std::size_t controllerCount() const { return controllers_.size(); }

 private:
  void Apply(const SDL_Event& event);
  /// Gives a press to a waiting capture; true when it took it.
  bool Captured(const SDL_Event& event);
  void LoseFocus();
  void RaiseFocusLost();
  void UpdateActions();
  glm::vec2 BindingValue(const ActionBinding& b) const;
  float ControllerAxis(int axis) const;
  bool ControllerButton(int button) const;

  std::vector<SDL_Event> queue_;
  std::set<SDL_Keycode> held_, downs_, ups_;
  ActionMap actions_;
  PointerSink* pointers_ = nullptr;
  std::shared_ptr<InputScript> script_;
  std::function<void(const SDL_Event&)> tap_;
  std::int64_t scriptFrame_ = 0;
  std::vector<void*> controllers_;  // SDL_GameController*
  bool controllersStarted_ = false;
  bool inInputStage_ = false;
  bool focusLostPending_ = false;
  std::function<void(Press)> capture_;
  // Controller state kept from events, so scripts can drive it without a device.
  int axes_[8] = {};
  bool buttons_[32] = {};
};

/// Everyday polling for game code: engine::Input::GetKeyDown(SDLK_o).
class Input {
 public:
  /// Held now.
  static bool GetKey(SDL_Keycode key);
  /// Went down during this frame's input stage.
  static bool GetKeyDown(SDL_Keycode key);
  static bool GetKeyUp(SDL_Keycode key);
  static InputAction* Action(std::string_view name);
  static ActionMap& actions();
  static InputService& service();
  /// Queues an event for the next input stage (tests, the simulator).
  static void Inject(const SDL_Event& event);
};

}  // namespace engine
