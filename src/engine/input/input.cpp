/*
 * Collects SDL events and turns them into key, controller and action state. Events arriving
 * outside the input stage wait in a queue; PollInput replays them through Apply, which updates the
 * raw state, and UpdateActions then derives each action's value from it. From PollInput until
 * LateFrame, an event goes through the same steps at once. Focus loss is noted in Apply but
 * announced last. The static Input functions forward to the engine's InputService.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/object/engine.h"
#include "engine/input/button_names.h"
#include "engine/input/input_script.h"
#include "engine/base/log.h"

namespace engine {
namespace {
// About half of 32767, the top of SDL's axis range; a reading has to exceed it to count.
constexpr int kTriggerHalf = 16384;
}  // namespace

InputService::InputService() {
  EventSinks::Add(this);
  actions_.LoadFile(kBindingsFile);
}

InputService::~InputService() {
  EventSinks::Remove(this);
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void InputService::HandleEvent(const SDL_Event& event) {
  if (!inInputStage_) {
    queue_.push_back(event);
    return;
  }
  Apply(event);
  UpdateActions();
  RaiseFocusLost();
}

void InputService::LateFrame(float) { inInputStage_ = false; }

void InputService::Play(std::shared_ptr<InputScript> script) {
  // The next PollInput plays frame 0. A new script replaces one still running, and a null one
  // stops it.
  script_ = std::move(script);
  scriptFrame_ = 0;
}

void InputService::PollInput() {
  downs_.clear();
  ups_.clear();
  for (const auto& a : actions_.actions()) a->BeginFrame();
  // Controllers are opened once a window has brought SDL's video (and with it event) handling up.
  if (!controllersStarted_ && SDL_WasInit(SDL_INIT_VIDEO)) {
    // Set before the attempt, so a failure is warned about once and not every frame.
    controllersStarted_ = true;
    // SDL then sends a device-added event for each controller already plugged in, and Apply opens
    // them from those.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      log::Warning("Game controllers are not available: {0}", SDL_GetError());
  }
  std::vector<SDL_Event> events;
  if (script_) {
    events = script_->EventsAt(scriptFrame_);
    // With a last frame of 2, frames 0, 1 and 2 are played; the third poll raises the count to 3
    // and drops the script.
    if (++scriptFrame_ > script_->lastFrame()) script_.reset();
  }
  events.insert(events.end(), queue_.begin(), queue_.end());
  // Emptied before the replay, which runs over a local list, so an event queued meanwhile waits
  // for the next poll and does not disturb the loop.
  queue_.clear();
  for (const SDL_Event& e : events) Apply(e);
  UpdateActions();
  inInputStage_ = true;
  RaiseFocusLost();
}

void InputService::LoseFocus() {
  // Keys released while another window had focus never reach us: let go of everything now.
  for (SDL_Keycode k : held_) ups_.insert(k);
  // With no key held, the next UpdateActions cancels the actions that only keys were holding.
  held_.clear();
  if (pointers_) pointers_->CancelAllPointers();
  focusLostPending_ = true;
}

void InputService::RaiseFocusLost() {
  // After the actions have been let go of, so a listener that opens a menu sees no key still held.
  if (!focusLostPending_) return;
  // Cleared before the call, so a listener that brings in another event does not announce the same
  // loss again. Several losses in one batch, such as minimising and losing focus, become one call.
  focusLostPending_ = false;
  focusLost.Invoke();
}

// True means the event is used up: Apply stops there, so the captured press never reaches held_ or
// the actions. Key repeats, releases and other events pass through and leave the capture waiting.
bool InputService::Captured(const SDL_Event& e) {
  if (!capture_) return false;
  Press press;
  if (e.type == SDL_KEYDOWN && !e.key.repeat)
    press.key = e.key.keysym.sym;
  else if (e.type == SDL_CONTROLLERBUTTONDOWN)
    press.padButton = e.cbutton.button;
  else if (e.type == SDL_CONTROLLERAXISMOTION && TriggerButtonOf(e.caxis.axis) >= 0 && e.caxis.value > kTriggerHalf)
    press.padButton = TriggerButtonOf(e.caxis.axis);  // a trigger pulled past half way presses like a button
  else
    return false;
  // Moved out first: the callback may well start the next capture.
  std::function<void(Press)> take = std::move(capture_);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly for the
  // test at the top.
  capture_ = nullptr;
  take(press);
  return true;
}

void InputService::SceneUnloaded() {
  if (pointers_) pointers_->CancelAllPointers();
  // Callbacks are dropped before Reset, whose Cancelled would otherwise still reach them.
  for (const auto& a : actions_.actions()) {
    a->ClearCallbacks();  // the components that added them are gone with their scene
    a->Reset();
  }
}

void InputService::Apply(const SDL_Event& e) {
  if (tap_) tap_(e);
  if (Captured(e)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      // A second key-down with no release between finds the key already held and adds nothing to
      // downs_.
      if (held_.insert(e.key.keysym.sym).second) downs_.insert(e.key.keysym.sym);
      break;
    case SDL_KEYUP:
      held_.erase(e.key.keysym.sym);
      ups_.insert(e.key.keysym.sym);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // On arrival SDL gives a device index; on removal it gives an instance id, hence the
        // search below.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          controllers_.push_back(c);
          log::Info("Game controller connected: {0}",
                    SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        auto* c = static_cast<SDL_GameController*>(*it);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
          SDL_GameControllerClose(c);
          controllers_.erase(it);
          break;
        }
      }
      // All controllers share these arrays, so a removal clears them whole; otherwise a button
      // held on the lost controller would stay down.
      std::fill(std::begin(axes_), std::end(axes_), 0);
      std::fill(std::begin(buttons_), std::end(buttons_), false);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < std::size(axes_)) axes_[e.caxis.axis] = e.caxis.value;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < std::size(buttons_)) buttons_[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) LoseFocus();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: LoseFocus(); break;
    default:
      if (pointers_) pointers_->HandlePointerEvent(e);
      break;
  }
}

float InputService::ControllerAxis(int axis) const {
  if (axis < 0 || axis >= static_cast<int>(std::size(axes_))) return 0.0f;
  // SDL's range is uneven: -32768 / 32767 falls just below -1, so the clamp brings it back.
  return std::clamp(static_cast<float>(axes_[axis]) / 32767.0f, -1.0f, 1.0f);
}

bool InputService::ControllerButton(int button) const {
  return button >= 0 && button < static_cast<int>(std::size(buttons_)) && buttons_[button];
}

glm::vec2 InputService::BindingValue(const ActionBinding& b) const {
  auto fourWay = [](bool up, bool down, bool left, bool right) {
    glm::vec2 v(static_cast<float>(right) - static_cast<float>(left),
                static_cast<float>(up) - static_cast<float>(down));
    // Opposite directions have cancelled by now. Up and right give (1, 1), which is shortened to
    // about (0.71, 0.71) so that diagonals are no faster.
    const float m = glm::length(v);
    return m > 1.0f ? v / m : v;
  };
  switch (b.kind) {
    case ActionBinding::Kind::Key: return GetKey(b.key) ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f);
    case ActionBinding::Kind::KeyComposite:
      return fourWay(GetKey(b.up), GetKey(b.down), GetKey(b.left), GetKey(b.right));
    case ActionBinding::Kind::GamepadButton:
      return ControllerButton(b.button) ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f);
    case ActionBinding::Kind::GamepadComposite:
      return fourWay(ControllerButton(b.up), ControllerButton(b.down), ControllerButton(b.left),
                     ControllerButton(b.right));
    case ActionBinding::Kind::GamepadAxis: {
      const float v = ControllerAxis(b.axis);
      if (std::abs(v) <= b.deadZone) return glm::vec2(0.0f);
      // Triggers act as buttons once pulled past their dead zone; stick axes give their value.
      const bool trigger = b.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || b.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // Past a dead zone of 0.2, a stick axis at 0.4 stays 0.4, too little for a button action,
      // while a trigger at 0.4 becomes 1 and presses it.
      return glm::vec2(trigger ? 1.0f : v, 0.0f);
    }
    case ActionBinding::Kind::GamepadStick: {
      const int ax = b.stick == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
      const int ay = b.stick == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
      glm::vec2 v(ControllerAxis(ax), 0.0f - ControllerAxis(ay));  // y runs down on the controller; no -0
      const float m = glm::length(v);
      // Returning here on equality also keeps a centred stick with a dead zone of 0 from dividing
      // by zero below.
      if (m <= b.deadZone) return glm::vec2(0.0f);
      // Rescale past the dead zone so the stick still reaches full speed smoothly.
      const float scaled = std::min(1.0f, (m - b.deadZone) / (1.0f - b.deadZone));
      // With a dead zone of 0.2, a push of 0.6 gives 0.4 / 0.8 = 0.5 in the same direction.
      return v / m * scaled;
    }
  }
  return glm::vec2(0.0f);
}

void InputService::UpdateActions() {
  for (const auto& action : actions_.actions()) {
    // The strongest source wins (a stick half pushed does not fight a key held down).
    glm::vec2 best(0.0f);
    for (const ActionBinding& b : action->bindings()) {
      const glm::vec2 v = BindingValue(b);
      // Strictly greater, so the earlier binding wins a tie.
      if (glm::length(v) > glm::length(best)) best = v;
    }
    // Called even when nothing moved: Update drops repeats, and a value of (0, 0) is what releases
    // the action.
    action->Update(best);
  }
}

// ---- the facade

InputService& Input::service() { return Engine::Get().service<InputService>(); }
bool Input::GetKey(SDL_Keycode key) { return service().GetKey(key); }
bool Input::GetKeyDown(SDL_Keycode key) { return service().GetKeyDown(key); }
bool Input::GetKeyUp(SDL_Keycode key) { return service().GetKeyUp(key); }
// Null for an unknown name. Look it up again after loading bindings, since an action whose type
// changed has been replaced.
InputAction* Input::Action(std::string_view name) { return service().actions().Find(name); }
ActionMap& Input::actions() { return service().actions(); }
void Input::Inject(const SDL_Event& event) { service().Queue(event); }

}  // namespace engine
