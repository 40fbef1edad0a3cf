#pragma once
// Animator: plays a controller's clips on the SpriteRenderer of its object, driven by named parameters, and
// sends the clips' events as named operations to its object. Animators advance after Update each frame.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/service.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(ControllerPtr controller) : controller_(std::move(controller)) {}
  ~Animator() override;

  /// Replaces the controller: parameters keep their values, the new entry state starts from time 0.
  /// nullptr stops animating (the renderer keeps its last sprite).
  void SetController(ControllerPtr controller);
  /// Same, by the controller's library name; an unknown name logs an error and changes nothing.
  bool SetController(std::string_view libraryName);
  const ControllerPtr& controller() const { return controller_; }

  // Parameters. Values live in the animator and survive controller changes. A name the controller does not
  // know is kept anyway and logged once as a warning (it usually is a typo in code or data).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition uses it or ResetTrigger clears it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  /// Like a freshly made animator, one that was disabled (or whose object was deactivated) starts over when
  /// enabled again: entry state at time 0, parameters back to their defaults. Set this to keep both instead.
  bool keepStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  /// Multiplies every state's speed (0 freezes the animation).
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }

  /// Jumps to a state now (time 0, or `normalizedTime` of a pass); false and a warning if there is none.
  bool Play(std::string_view stateName, float normalizedTime = 0.0f);

  // What is playing.
  /// Name of the current state ("" before the controller first runs or without one).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  /// Seconds into the current state (including earlier passes of a looping clip).
  float stateTime() const { return static_cast<float>(time_); }
  /// Passes of the current clip played so far: 0.5 half way, 1 at the end, 2.25 a quarter into the third loop.
  /// A clip that does not loop keeps counting past 1 while it holds its last frame.
  float normalizedTime() const;
  /// True once a non-looping clip has played to its end.
  bool currentClipFinished() const;

  /// Moves the animation on by `dt` seconds: transitions, frame changes and events (AnimatorSystem calls it).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enter(const AnimatorState* s, double time);
  const AnimatorTransition* FindTransition() const;
  bool Holds(const AnimatorCondition& c) const;
  void ShowFrame();
  void FireEvents(double from, double to, bool includeFrom);
  void WarnOnce(const std::string& key, std::string_view text) const;
  void CheckParameter(std::string_view name) const;
  int Value(std::string_view name) const;
  void SetValue(std::string_view name, int v);
  SpriteRenderer* renderer();

  ControllerPtr controller_;
  const AnimatorState* state_ = nullptr;
  std::uint64_t epoch_ = 0;  // moves on with every state entry: events of a state left mid-frame stop
  double time_ = 0.0;        // double: looping clips run for hours
  bool fresh_ = true;        // entered and not yet advanced: events at time 0 are still due
  int frame_ = -1;
  float speed_ = 1.0f;
  bool keepStateOnDisable_ = false;
  bool restartOnEnable_ = false;
  // Bools and triggers as 0/1, in the order first set: a controller has a handful of parameters, and a short
  // list read front to back stays in one or two cache lines where a tree's nodes are each somewhere else.
  struct ParameterValue {
    std::string name;
    int value;
  };
  std::vector<ParameterValue> values_;
  ParameterValue* FindValue(std::string_view name);
  const ParameterValue* FindValue(std::string_view name) const { return const_cast<Animator*>(this)->FindValue(name); }
  mutable std::set<std::string, std::less<>> warned_;
  Ref<SpriteRenderer> renderer_;
};

/// Advances every enabled animator in the LateFrame stage, in the order they were enabled.
class AnimatorSystem final : public Service {
 public:
  void LateFrame(float dt) override;
  /// Animators currently advancing (enabled, on active objects).
  static std::size_t activeCount();
};

}  // namespace engine
