/*
 * Looks up a controller's states and parameters by name, picks the entry state and checks the
 * transitions for mistakes. The lookups scan front to back, so the first of two equal names wins,
 * and they return pointers into the controller's own vectors, which stop being valid if those
 * vectors reallocate. Validate relies on the same lookups and only gathers messages, changing
 * nothing.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

namespace engine {

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == parameterName) return &p;
  return nullptr;
}

const AnimatorState* AnimatorController::entryState() const {
  if (states.empty()) return nullptr;
  // A default name that matches no state falls through to the first state; Validate is what
  // reports the bad name.
  if (!defaultState.empty())
    if (const AnimatorState* s = FindState(defaultState)) return s;
  return &states.front();
}

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> problems;
  if (!defaultState.empty() && !FindState(defaultState))
    problems.push_back(fmt::format("entry state '{}' does not exist", defaultState));
  auto check = [&](const AnimatorTransition& t, std::string_view from) {
    if (!FindState(t.to)) problems.push_back(fmt::format("transition from {} goes to unknown state '{}'", from, t.to));
    for (const AnimatorCondition& c : t.conditions) {
      const AnimatorParameter* p = FindParameter(c.parameter);
      if (!p) {
        problems.push_back(fmt::format("transition from {} tests undeclared parameter '{}'", from, c.parameter));
        // With no declaration there is no type to hold the mode against, and p is null for the
        // checks below.
        continue;
      }
      // Greater on a Bool gives "not an int", while IsTrue on an Int gives "as a bool".
      const bool numeric = c.mode != AnimatorCondition::Mode::IsTrue && c.mode != AnimatorCondition::Mode::IsFalse;
      if (numeric && p->type != ParameterType::Int)
        problems.push_back(fmt::format("transition from {} compares '{}', which is not an int", from, c.parameter));
      if (!numeric && p->type == ParameterType::Int)
        problems.push_back(fmt::format("transition from {} tests int '{}' as a bool", from, c.parameter));
      if (c.mode == AnimatorCondition::Mode::IsFalse && p->type == ParameterType::Trigger)
        problems.push_back(fmt::format("transition from {} waits for trigger '{}' to be unset", from, c.parameter));
    }
  };
  for (const AnimatorState& s : states)
    for (const AnimatorTransition& t : s.transitions) check(t, fmt::format("'{}'", s.name));
  for (const AnimatorTransition& t : anyState) check(t, "any state");
  return problems;
}

}  // namespace engine
