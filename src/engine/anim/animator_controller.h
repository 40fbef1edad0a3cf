#pragma once
// AnimatorController: states that play clips, and the parameter conditions that move between them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class ParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  /// Starting value: 0/1 for bools and triggers, the number for ints.
  int defaultValue = 0;
};

/// One test on a parameter. Bools: IsTrue/IsFalse; ints: Equals/NotEquals/Greater/Less with `value`;
/// triggers: IsTrue (a set trigger passes and is used up when its transition is taken).
struct AnimatorCondition {
  enum class Mode { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
  std::string parameter;
  Mode mode = Mode::IsTrue;
  int value = 0;
};

struct AnimatorTransition {
  /// Target state name.
  std::string to;
  /// All must hold (an empty list always holds, which only makes sense with an exit time).
  std::vector<AnimatorCondition> conditions;
  /// When set, the transition waits until the state's normalized time reaches it (1 = one pass of the clip).
  std::optional<float> exitTime;
  /// Any-state transitions only: whether they may restart the state they lead to (off by default, so a held
  /// bool does not restart its state every frame).
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  ClipPtr clip;  ///< may be null: the state then shows nothing new and fires no events
  float speed = 1.0f;
  /// Checked in order; the first whose conditions hold is taken.
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  /// Checked before the current state's own transitions, from whatever state is playing.
  std::vector<AnimatorTransition> anyState;
  /// Entry state name; the first state when empty.
  std::string defaultState;

  const AnimatorState* FindState(std::string_view stateName) const;
  const AnimatorParameter* FindParameter(std::string_view parameterName) const;
  /// The state an animator starts in (nullptr for a controller without states).
  const AnimatorState* entryState() const;
  /// Problems a loader should report: transitions to unknown states, conditions on undeclared parameters or
  /// with a mode that does not fit the parameter's type. Empty when the controller is sound.
  std::vector<std::string> Validate() const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
