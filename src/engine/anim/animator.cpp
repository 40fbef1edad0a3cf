/*
 * Runs one state machine per animator: each advance takes at most one transition, moves the
 * state's clock, shows the frame for the new time and then sends the events the clock passed.
 * Enter is the one place that changes the state, and it raises epoch_, by which code that has
 * called out to other objects notices that its state was left. The list behind running() is shared
 * by all animators: enabling adds to it, disabling and destruction remove from it, and LateFrame
 * walks a copy. Parameter values set here hide the controller's defaults until a restart clears
 * them.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_library.h"
#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Enabled animators in the order they were enabled: the order they advance in.
std::vector<Animator*>& running() {
  static std::vector<Animator*> v;
  return v;
}

// More passes than this in one frame means a clip far shorter than a frame; its events would only flood.
constexpr int kMaxPassesPerFrame = 64;

// A state without a clip counts as one second long, so its normalized time is still defined and an
// exit time of 0.5 passes after half a second on its clock.
double ClipLength(const AnimatorState& s) { return s.clip ? s.clip->length() : 1.0; }

}  // namespace

// The list holds raw pointers, so an entry must not outlive its animator; erasing one that is
// already gone does nothing.
Animator::~Animator() { std::erase(running(), this); }

void Animator::OnEnable() {
  // A second entry would make the animator advance twice a frame.
  if (std::find(running().begin(), running().end(), this) == running().end()) running().push_back(this);
  Engine::Get().service<AnimatorSystem>();  // animators advance in its stage
  // False on the first enable, so parameters set or a state played before then survive; Advance
  // enters the entry state if there is none yet.
  if (restartOnEnable_) {
    restartOnEnable_ = false;
    values_.clear();
    Enter(controller_ ? controller_->entryState() : nullptr, 0.0);
  }
}

void Animator::OnDisable() {
  std::erase(running(), this);
  // The keep setting is read here, at the moment of disabling; changing it while disabled does not
  // affect the next enable.
  if (!keepStateOnDisable_) restartOnEnable_ = true;
}

void Animator::SetController(ControllerPtr controller) {
  // state_ points into the controller, so the Enter below must replace it before anything reads it
  // again.
  controller_ = std::move(controller);
  // Names are judged against the new controller, so each may be warned about once more.
  warned_.clear();
  Enter(controller_ ? controller_->entryState() : nullptr, 0.0);
}

bool Animator::SetController(std::string_view libraryName) {
  ControllerPtr c = AnimationLibrary::FindController(libraryName);
  if (!c) {
    log::Error("Animator controller '{}' not found (animator on '{}')", libraryName, name());
    return false;
  }
  SetController(std::move(c));
  return true;
}

// --- parameters ---------------------------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& key, std::string_view text) const {
  if (warned_.insert(key).second) log::Warning("{}", text);
}

// Without a controller there is nothing to check against, so parameters can be set beforehand
// without a warning.
void Animator::CheckParameter(std::string_view name) const {
  if (controller_ && !controller_->FindParameter(name))
    WarnOnce(std::string("param:").append(name), fmt::format("Animator on '{}': controller '{}' has no parameter '{}'",
                                                             this->name(), controller_->name, name));
}

// The pointer is good only until values_ next grows or is cleared.
Animator::ParameterValue* Animator::FindValue(std::string_view name) {
  for (ParameterValue& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

// A value that was set wins, even 0; then the controller's default, then 0 for an unknown name.
int Animator::Value(std::string_view name) const {
  if (const ParameterValue* v = FindValue(name)) return v->value;
  if (controller_)
    if (const AnimatorParameter* p = controller_->FindParameter(name)) return p->defaultValue;
  return 0;
}

void Animator::SetValue(std::string_view name, int v) {
  CheckParameter(name);
  if (ParameterValue* found = FindValue(name))
    found->value = v;
  else
    values_.push_back({std::string(name), v});
}

void Animator::SetBool(std::string_view name, bool value) { SetValue(name, value ? 1 : 0); }
bool Animator::GetBool(std::string_view name) const { return Value(name) != 0; }
void Animator::SetInteger(std::string_view name, int value) { SetValue(name, value); }
int Animator::GetInteger(std::string_view name) const { return Value(name); }
// Triggers do not count: setting one twice before a transition uses it equals setting it once.
void Animator::SetTrigger(std::string_view name) { SetValue(name, 1); }
void Animator::ResetTrigger(std::string_view name) { SetValue(name, 0); }
bool Animator::GetTrigger(std::string_view name) const { return Value(name) != 0; }

// --- state --------------------------------------------------------------------------------------------------

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return state_ ? state_->name : kNone;
}

float Animator::normalizedTime() const {
  if (!state_) return 0.0f;
  return static_cast<float>(time_ / ClipLength(*state_));
}

bool Animator::currentClipFinished() const {
  return state_ && state_->clip && !state_->clip->loop && time_ >= state_->clip->length();
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
  if (!s) {
    log::Warning("Animator on '{}' has no state '{}' to play", name(), stateName);
    return false;
  }
  // With a clip of 0.8 seconds, 2.25 starts at 1.8 seconds; events of the skipped time are not
  // sent.
  Enter(s, std::max(0.0f, normalizedTime) * ClipLength(*s));
  return true;
}

void Animator::Enter(const AnimatorState* s, double time) {
  state_ = s;
  time_ = time;
  fresh_ = true;
  // No frame index matches -1, so the new state's first frame is applied even if its index equals
  // the old one.
  frame_ = -1;
  // Also raised when the same state is entered again, since that too ends the earlier run.
  ++epoch_;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const int v = Value(c.parameter);
  switch (c.mode) {
    case AnimatorCondition::Mode::IsTrue: return v != 0;
    case AnimatorCondition::Mode::IsFalse: return v == 0;
    case AnimatorCondition::Mode::Equals: return v == c.value;
    case AnimatorCondition::Mode::NotEquals: return v != c.value;
    case AnimatorCondition::Mode::Greater: return v > c.value;
    case AnimatorCondition::Mode::Less: return v < c.value;
  }
  return false;
}

// Needs a controller and a state, which Advance ensures. It runs before the clock moves, so an
// exit time reached in one frame is acted on in the next.
const AnimatorTransition* Animator::FindTransition() const {
  auto passes = [&](const AnimatorTransition& t) {
    // Time counts on over all passes: an exit time of 0.75 stays reached in later loops too.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
  };
  for (const AnimatorTransition& t : controller_->anyState)
    if ((t.canTransitionToSelf || t.to != state_->name) && passes(t)) return &t;
  for (const AnimatorTransition& t : state_->transitions)
    if (passes(t)) return &t;
  return nullptr;
}

SpriteRenderer* Animator::renderer() {
  if (!renderer_) renderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
  return renderer_.get();
}

void Animator::ShowFrame() {
  if (!state_->clip) return;
  const int index = state_->clip->FrameAt(static_cast<float>(std::min(time_, 1e7)));
  if (index < 0 || index == frame_) return;
  // Recorded before the lookups, so a missing sprite or renderer is not tried again until the
  // index changes.
  frame_ = index;
  const std::string& spriteName = state_->clip->frames[static_cast<std::size_t>(index)].sprite;
  if (spriteName.empty()) return;
  SpriteRenderer* r = renderer();
  if (!r) {
    WarnOnce("renderer", fmt::format("Animator on '{}' has no SpriteRenderer to show its frames", name()));
    return;
  }
  SpritePtr sprite = SpriteLibrary::Find(spriteName);
  if (!sprite)
    WarnOnce("sprite:" + spriteName, fmt::format("Clip '{}' shows sprite '{}', which is not in the sprite library",
                                                 state_->clip->name, spriteName));
  else
    r->SetSprite(std::move(sprite));
}

// The window leaves out its start, so an event at 0.5 sent by the step 0.4 to 0.5 is not repeated
// by 0.5 to 0.6. Time running backwards sends nothing.
void Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimationClip& clip = *state_->clip;
  if (clip.events.empty() || to < from) return;
  const double len = clip.length();
  // A handler may switch state or controller, after which the clip and its events must not be
  // touched; comparing with this copy reveals it.
  const std::uint64_t epoch = epoch_;
  Ref<Animator> self(this);
  // Still the same animator, playing the same state entry? An event's operation may have changed either.
  auto stillHere = [&] { return self && epoch_ == epoch && isActiveAndEnabled(); };
  auto inWindow = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
  auto send = [&](const AnimationEvent& e) {
    if (gameObject().SendOperation(e.operation, e.arg) == 0)
      WarnOnce("op:" + e.operation, fmt::format("Animation event '{}' of clip '{}' has no receiver on '{}'",
                                                e.operation, clip.name, name()));
  };
  if (!clip.loop) {
    for (const AnimationEvent& e : clip.events) {
      if (!inWindow(e.time)) continue;
      send(e);
      if (!stillHere()) return;
    }
    return;
  }
  // A looping clip: every pass touched by (from, to] fires its events in that pass's window.
  const auto firstPass = static_cast<long long>(std::floor(from / len));
  // With a 0.5 second clip, 0.4 to 1.2 touches passes 0 to 2, and an event at 0.1 is sent for 0.6
  // and 1.1. Events of passes beyond the cap are dropped, as the clock has already moved on.
  const auto lastPass = std::min(static_cast<long long>(std::floor(to / len)), firstPass + kMaxPassesPerFrame);
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    const double base = static_cast<double>(pass) * len;
    for (const AnimationEvent& e : clip.events) {
      if (!inWindow(base + e.time)) continue;
      send(e);
      if (!stillHere()) return;
    }
  }
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  if (!state_) Enter(controller_->entryState(), 0.0);
  if (!state_) return;
  // Parameters written during this frame's Update take effect before the clip moves on.
  if (const AnimatorTransition* t = FindTransition()) {
    // Only triggers named by the taken transition are used up; others stay set. This comes before
    // Enter, while the old state's transition is still at hand.
    for (const AnimatorCondition& c : t->conditions)
      if (const AnimatorParameter* p = controller_->FindParameter(c.parameter); p && p->type == ParameterType::Trigger)
        SetValue(c.parameter, 0);
    // An unknown target leaves no state, and the next advance begins at the entry state.
    Enter(controller_->FindState(t->to), 0.0);
    if (!state_) return;
  }
  const double from = time_;
  const double to = from + static_cast<double>(std::max(dt, 0.0f)) * speed_ * state_->speed;
  const bool includeFrom = fresh_;
  fresh_ = false;
  // Stored before any handler runs, so handlers read the new time and a Play from one of them is
  // not overwritten.
  time_ = to;
  const std::uint64_t epoch = epoch_;
  Ref<Animator> self(this);
  ShowFrame();  // the sprite first, then the events of the time it covers
  // self is tested first because the other members can be read only while the animator exists.
  if (!self || epoch != epoch_ || !state_->clip) return;
  FireEvents(from, to, includeFrom);
}

// --- system -------------------------------------------------------------------------------------------------

void AnimatorSystem::LateFrame(float dt) {
  // Events may enable, disable or destroy animators; each one enabled now advances once, in enable order.
  std::vector<Ref<Animator>> now;
  now.reserve(running().size());
  // Handlers change running() by enabling and disabling, which would upset a loop over it; an
  // animator enabled meanwhile first advances next frame.
  for (Animator* a : running()) now.emplace_back(a);
  for (const Ref<Animator>& ref : now) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    Guarded(*a, "Animator", [&] { a->Advance(dt); });
  }
}

std::size_t AnimatorSystem::activeCount() { return running().size(); }

}  // namespace engine
