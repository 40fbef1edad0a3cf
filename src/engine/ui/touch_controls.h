#pragma once
// TouchControls: the on-screen stick and action buttons show where thumbs play the game — on a phone, or on a
// desktop once a finger has touched the screen (a mouse is not a finger) — and hide where a keyboard or a game pad
// does, so that they do not cover the room. The player's setting can force them on or off. Hidden controls
// neither draw nor take touches; their key and game-pad shortcuts keep working.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/service.h"

namespace engine {

class GameObject;

enum class TouchControlsMode {
  Auto,   ///< shown on phones and from the first touch on
  Shown,  ///< always
  Hidden  ///< never
};

/// Whether this run has seen a touch, and the player's choice (reset with the engine).
class TouchUse final : public Service {
 public:
  TouchControlsMode mode() const { return mode_; }
  void SetMode(TouchControlsMode mode);
  bool touchSeen() const { return touchSeen_; }
  /// A finger touched the screen: the controls show from now on (at once, so this touch already reaches them).
  void NoteTouch();
  /// Whether the device is a phone or tablet, where thumbs are the only controls (Android and iOS by default).
  bool touchDevice() const { return touchDevice_; }
  void SetTouchDevice(bool on);
  /// Whether the controls show now.
  bool showing() const;

 private:
  void ApplyAll() const;
  TouchControlsMode mode_ = TouchControlsMode::Auto;
  bool touchSeen_ = false;
  bool touchDevice_ = DefaultTouchDevice();
  static bool DefaultTouchDevice();
};

/// On a HUD: shows and hides the graphics of `controls` (and their children) as TouchUse says.
class TouchControls : public Component {
 public:
  ~TouchControls() override;
  std::vector<Ref<GameObject>> controls;
  /// Shows or hides the controls for the current state.
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
