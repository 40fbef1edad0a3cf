/*
 * Drives the game frame by frame, deciding when components are called and when destroyed objects
 * are freed. A frame advances the clocks, polls input, runs fixed steps, updates, waiting tasks
 * and delayed calls, lets the services finish and render, then frees what was destroyed and
 * switches scenes. slots_ is the master list of components; updates_ and physicsSlots_ are derived
 * from it and tied to it by index, so a change to one must reach the others. Destruction has two
 * stages: QueueDestroy marks the target dead at once, and FlushDestroyed later sends the closing
 * callbacks and releases the memory.
 */
#include "engine/object/engine.h"

#include <algorithm>

#include "engine/data/assets.h"
#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/base/log.h"
#include "engine/object/transform.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// At 0.02 s a step, one frame catches up on at most 0.16 s of game time.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Assets& Assets::Current() { return Engine::Get().assets(); }

Engine::Engine()
    : assets_(std::make_unique<Assets>()), clock_(std::make_unique<FixedClock>()), scene_(std::make_unique<Scene>("")) {
  // Get relies on this assignment: it creates an engine without keeping the pointer itself.
  gCurrent = this;
  scene_->loaded_ = true;
}

Engine::~Engine() {
  // Tear the scene down while the engine is still the current one: components may call back into it.
  for (auto& root : scene_->roots_) QueueDestroy(*root);
  FlushDestroyed();
  // Tasks still waiting will not be resumed, so their coroutine frames are destroyed here.
  for (auto h : resumeNext_) h.destroy();
  for (auto& [t, h] : resumeAt_) h.destroy();
  resumeNext_.clear();
  resumeAt_.clear();
  scene_.reset();
  // This table holds plain pointers into serviceList_, so it is emptied before the services
  // themselves are destroyed.
  services_.clear();
  while (!serviceList_.empty()) serviceList_.pop_back();  // newest first
  gCurrent = nullptr;
}

Engine& Engine::Get() {
  if (!gCurrent) new Engine();  // owned through gCurrent, freed by Reset
  return *gCurrent;
}

Engine& Engine::Reset() {
  // The old engine must go first: its destructor clears gCurrent, which would otherwise wipe out
  // the pointer to the new one.
  delete gCurrent;
  return *new Engine();
}

std::size_t Engine::NewServiceSlot() {
  static std::size_t next = 0;
  return next++;
}

// Takes ownership in serviceList_, whose order is the order services are driven in, and keeps a
// plain pointer by slot for look-ups. A replacement joins at the end of the order. Slot 5 on a
// table of two grows it to six, leaving 2 to 4 null.
void Engine::AddService(std::size_t slot, std::unique_ptr<Service> s) {
  Service* raw = s.get();
  if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
  if (Service* old = services_[slot]) {
    // Replace an earlier backend of the same kind.
    auto pos = std::find_if(serviceList_.begin(), serviceList_.end(), [&](auto& p) { return p.get() == old; });
    if (pos != serviceList_.end()) serviceList_.erase(pos);
  }
  serviceList_.push_back(std::move(s));
  services_[slot] = raw;
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quit_; ++i) RunFrame();
}

void Engine::RunFrame() {
  inFrame_ = true;
  const float dt = clock_->NextFrameSeconds();
  clocks_.unscaledDeltaTime = dt;
  clocks_.unscaledTime += dt;
  clocks_.deltaTime = dt * clocks_.timeScale;
  clocks_.time += clocks_.deltaTime;
  ++clocks_.frameCount;

  // The service loops go by index because a service can be created on first use inside a stage,
  // which may reallocate the list.
  for (std::size_t i = 0; i < serviceList_.size(); ++i) serviceList_[i]->PollInput();
  RunFixedSteps();
  RunUpdates();
  RunTasksAndCalls();
  for (std::size_t i = 0; i < serviceList_.size(); ++i) serviceList_[i]->LateFrame(clocks_.deltaTime);
  for (std::size_t i = 0; i < serviceList_.size(); ++i) serviceList_[i]->Render();
  FlushDestroyed();
  if (slotsDirty_) CompactSlots();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Cleared before the switch, so a LoadScene made while the new scene is being created is kept
    // for the next frame.
    pendingScene_.clear();
    SwitchScene(name);
  }
  inFrame_ = false;
}

bool Engine::EnsureStarted(Component& c, std::size_t slot) {
  if (c.started_) return true;
  // Set before the call, so an OnStart that throws is not run again.
  c.started_ = true;
  Guarded(c, "OnStart", [&c] { c.OnStart(); });
  return slots_[slot].receives;  // OnStart may have switched it off (or destroyed it)
}

void Engine::RunFixedSteps() {
  clocks_.fixedAccumulator += clocks_.deltaTime;
  int steps = 0;
  // A frame of 0.05 s runs two steps and carries 0.01 s over to the next frame. The small
  // tolerance lets a step run when float rounding leaves the sum just short of 0.02.
  while (clocks_.fixedAccumulator >= kFixedStep - 1e-6f) {
    clocks_.fixedAccumulator -= kFixedStep;
    if (steps++ >= kMaxFixedStepsPerFrame) {  // too far behind: drop the backlog instead of spiralling
      clocks_.fixedAccumulator = 0.0f;
      break;
    }
    clocks_.fixedTime += kFixedStep;
    clocks_.inFixedStep = true;
    if (physicsSlotsDirty_) {
      physicsSlots_.clear();
      for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].c && slots_[i].physics) physicsSlots_.push_back(static_cast<std::uint32_t>(i));
      physicsSlotsDirty_ = false;
    }
    // Components registered during the step wait for the next one (the list is only rebuilt here).
    const std::size_t n = physicsSlots_.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = physicsSlots_[k];
      const Slot& s = slots_[i];
      if (!s.receives || !s.physics) continue;
      // Copied out of the slot because OnStart may add components and reallocate slots_, after
      // which s must not be used.
      Component* c = s.c;
      if (!EnsureStarted(*c, i)) continue;
      try {
        c->OnPhysicsStep();
      } catch (const std::exception& e) {
        ReportException(*c, "OnPhysicsStep", e.what());
      }
    }
    for (std::size_t i = 0; i < serviceList_.size(); ++i) serviceList_[i]->PhysicsStep(kFixedStep);
    clocks_.inFixedStep = false;
  }
}

void Engine::RunUpdates() {
  if (updatesDirty_) RebuildUpdates();
  // Components added during this loop get their first Update next frame. Callbacks may add receivers (and
  // move the list), so entries are looked up by index after each call.
  const std::size_t n = updates_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Receiver& r = updates_[i];
    if (!r.receives) continue;
    Component* c = r.c;
    if (!r.started) {
      if (!EnsureStarted(*c, c->slot_)) continue;
      updates_[i].started = true;
      if (!updates_[i].receives) continue;  // OnStart switched its updates off
    }
    try {
      c->Update();
    } catch (const std::exception& e) {
      ReportException(*c, "Update", e.what());
    }
  }
}

// Rebuilds the list in slot order and writes each entry's position back to its slot. Slots that
// take no updates get kNoUpdate, so later flag changes do not write into another component's
// entry.
void Engine::RebuildUpdates() {
  updates_.clear();
  for (Slot& s : slots_) {
    s.updateAt = kNoUpdate;
    if (!s.c || !s.update) continue;
    s.updateAt = static_cast<std::uint32_t>(updates_.size());
    updates_.push_back({s.c, s.receives, s.c->started_});
  }
  updatesDirty_ = false;
}

void Engine::RunTasksAndCalls() {
  // Tasks waiting for this frame (those that wait again go to the next one).
  std::vector<std::coroutine_handle<>> now;
  now.swap(resumeNext_);
  for (auto h : now) h.resume();
  if (!resumeAt_.empty()) {
    // Due handles are taken out before any is resumed, since a resumed task may call ResumeAt and
    // change resumeAt_.
    std::vector<std::coroutine_handle<>> due;
    std::erase_if(resumeAt_, [&](auto& p) {
      if (p.first > clocks_.time) return false;
      due.push_back(p.second);
      return true;
    });
    for (auto h : due) h.resume();
  }

  // Delayed destruction and delayed calls that are due, in time order, then in the order they were asked for.
  if (!delayedDestroys_.empty()) {
    std::vector<Ref<GameObject>> due;
    std::erase_if(delayedDestroys_, [&](auto& d) {
      if (!d.target) return true;
      if (d.due > clocks_.time) return false;
      due.push_back(d.target);
      return true;
    });
    for (auto& r : due)
      if (r) QueueDestroy(*r);
  }
  if (!calls_.empty()) {
    std::vector<DelayedCall> due;
    std::erase_if(calls_, [&](DelayedCall& c) {
      if (!c.target) return true;
      if (c.due > clocks_.time) return false;
      due.push_back(std::move(c));
      return true;
    });
    // Calls due at 1.0, 0.5 and 1.0, asked for in that order, run as second, first, third.
    std::stable_sort(due.begin(), due.end(),
                     [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& call : due) {
      Component* c = call.target.get();
      if (!c) continue;
      if (!c->CallOperation(call.op, call.arg))
        log::Error("Delayed call '{}' found no such operation on {} of '{}'", call.op, TypeNameOf(typeid(*c)),
                   c->name());
    }
  }
}

// A new component is assumed to want both updates and physics steps until SkipUpdates or
// SkipPhysicsSteps says otherwise. Both lists grow at the end, so existing indices stay valid even
// during a loop.
void Engine::Register(Component& c) {
  c.slot_ = static_cast<std::uint32_t>(slots_.size());
  slots_.push_back({&c, c.receives_, true, true, static_cast<std::uint32_t>(updates_.size())});
  updates_.push_back({&c, c.receives_, c.started_});
  physicsSlotsDirty_ = true;
}

void Engine::Unregister(Component& c) {
  if (c.slot_ < slots_.size() && slots_[c.slot_].c == &c) {
    // Entries are blanked, not erased, so the indices held elsewhere stay right until CompactSlots
    // closes the gaps.
    if (const std::uint32_t at = slots_[c.slot_].updateAt; at != kNoUpdate) updates_[at] = {nullptr, false, false};
    slots_[c.slot_] = {nullptr, false, false, false, kNoUpdate};
    slotsDirty_ = true;
  }
  c.slot_ = Component::kNoSlot;
}

void Engine::SetSlotReceives(const Component& c, bool on) {
  if (c.slot_ >= slots_.size()) return;
  Slot& s = slots_[c.slot_];
  s.receives = on;
  // The update flag is included so that switching a component back on does not revive updates it
  // has opted out of.
  if (s.updateAt != kNoUpdate) updates_[s.updateAt].receives = on && s.update;
}
void Engine::SkipUpdates(const Component& c) {
  if (c.slot_ >= slots_.size()) return;
  Slot& s = slots_[c.slot_];
  s.update = false;
  if (s.updateAt != kNoUpdate) updates_[s.updateAt].receives = false;
  updatesDirty_ = true;  // dropped from the list before the next frame's updates
}
void Engine::SkipPhysicsSteps(const Component& c) {
  if (c.slot_ < slots_.size()) slots_[c.slot_].physics = false;
  physicsSlotsDirty_ = true;
}

// Closes the gaps while keeping the order: A, empty, B becomes A, B, and B's slot_ goes from 2 to
// 1. Both derived lists depend on slot positions, so they have to be rebuilt afterwards.
void Engine::CompactSlots() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < slots_.size(); ++r) {
    Slot s = slots_[r];
    if (!s.c) continue;
    s.c->slot_ = static_cast<std::uint32_t>(w);
    slots_[w++] = s;
  }
  slots_.resize(w);
  slotsDirty_ = false;
  physicsSlotsDirty_ = true;
  RebuildUpdates();
}

void Engine::QueueDestroy(GameObject& go) {
  if (!go.alive()) return;  // already on its way (or under an object that is)
  // Marking the whole subtree means a child destroyed later in the frame is not queued a second
  // time.
  go.MarkSubtreeDead();
  ++destroyCount_;
  destroyQueue_.push_back(&go);
}

void Engine::QueueDestroy(Component& c) {
  if (!c.alive()) return;
  c.MarkDead();
  ++destroyCount_;
  c.SetReceives(false);
  componentDestroyQueue_.push_back(&c);
}

void Engine::DestroyAfter(GameObject& go, float delay) {
  delayedDestroys_.push_back({Ref<GameObject>(&go), clocks_.time + delay});
}

namespace {
void SendTeardown(GameObject& go);
}  // namespace

struct ComponentAccess {
  static void Teardown(Component& c) {
    // The flags are changed before each callback, so OnDisable and OnDestroy are not sent twice
    // when a component and its object are both destroyed. A component whose OnCreate never ran
    // gets no OnDestroy.
    if (c.enableSent_) {
      c.enableSent_ = false;
      Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.created_ && !c.destroyQueued_) {
      c.destroyQueued_ = true;
      Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  }
};

namespace {
void SendTeardown(GameObject& go) {
  for (std::size_t i = 0; i < go.components().size(); ++i) ComponentAccess::Teardown(*go.components()[i]);
  Transform& t = go.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) SendTeardown(t.GetChild(i)->gameObject());
}
}  // namespace

void Engine::FlushDestroyed() {
  // Repeats because closing callbacks may destroy more. Components go before objects in a pass,
  // since freeing an object also frees the components it owns.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      ComponentAccess::Teardown(*c);
      auto& list = c->owner_->components_;
      std::erase_if(list, [&](const auto& p) { return p.get() == c; });
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    // Every queued object gets its callbacks before the first is freed, so they can still reach
    // one another.
    for (GameObject* go : objects) SendTeardown(*go);
    for (GameObject* go : objects) {
      Transform* parent = go->transform().parent();
      auto& list = parent ? parent->children_ : go->scene().roots_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == go; });
      if (it != list.end()) {
        // Taken out of the list first, so the destructor runs when the list no longer holds the
        // object.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
        doomed.reset();
      }
    }
  }
}

void Engine::ScheduleCall(Component& c, std::string op, float delay, OpArg arg) {
  // A negative delay counts as zero. With no delay, a call asked for in Update runs later in the
  // same frame, while one asked for by a delayed call waits for the next.
  calls_.push_back(
      {Ref<Component>(&c), std::move(op), std::move(arg), clocks_.time + std::max(0.0f, delay), callOrder_++});
}

void Engine::CancelCalls(const Component& c, std::string_view op) {
  std::erase_if(calls_, [&](const DelayedCall& d) { return d.target.get() == &c && (op.empty() || d.op == op); });
}

bool Engine::HasCalls(const Component& c, std::string_view op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& d) { return d.target.get() == &c && (op.empty() || d.op == op); });
}

void Engine::ResumeNextFrame(std::coroutine_handle<> h) { resumeNext_.push_back(h); }
void Engine::ResumeAt(std::coroutine_handle<> h, float gameTime) { resumeAt_.emplace_back(gameTime, h); }

void Engine::NotePendingCreate(GameObject& go) { pendingCreate_.push_back(Ref<GameObject>(&go)); }

void Engine::EndBuild() {
  // Only the end of the outermost build runs the waiting OnCreate calls.
  if (--buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> pending;
  pending.swap(pendingCreate_);
  for (auto& ref : pending) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    // Goes by index because OnCreate may add components to this same object.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->alive() || c->created_) continue;
      c->created_ = true;
      Guarded(*c, "OnCreate", [c] { c->OnCreate(); });
      c->Refresh();
    }
  }
}

void Engine::LoadScene(std::string_view name) {
  if (!SceneRegistry::Has(name)) {
    log::Error("Scene '{}' is not registered; staying in '{}'", name, scene_->name());
    return;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = std::string(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!SceneRegistry::Has(name)) {
    log::Error("Scene '{}' is not registered; staying in '{}'", name, scene_->name());
    return false;
  }
  SwitchScene(std::string(name));
  return true;
}

void Engine::SwitchScene(const std::string& name) {
  for (auto& root : scene_->roots_) QueueDestroy(*root);
  FlushDestroyed();
  CompactSlots();
  // Cleared after the flush, so calls scheduled by closing callbacks are dropped too.
  calls_.clear();
  delayedDestroys_.clear();
  for (std::size_t i = 0; i < serviceList_.size(); ++i) serviceList_[i]->SceneUnloaded();
  scene_ = std::make_unique<Scene>(name);
  const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
  // Holds back OnCreate until the whole scene is built. If the builder throws, the objects made so
  // far stay and EndBuild still runs, which keeps the build depth balanced.
  BeginBuild();
  try {
    (*builder)(*scene_);
  } catch (const std::exception& e) {
    log::Error("Building scene '{}' threw: {}", name, e.what());
  }
  scene_->loaded_ = true;
  EndBuild();
}

}  // namespace engine
