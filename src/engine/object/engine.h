#pragma once
// The engine: owns the active scene, the clock, the services and the frame loop.
#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/operations.h"
#include "engine/object/scene.h"
#include "engine/object/service.h"
#include "engine/object/time.h"

namespace engine {

class Assets;
class Component;
class GameObject;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine (created on first use).
  static Engine& Get();
  /// Replaces the running engine with a fresh one (tests, the simulator); its scene, services and data assets go
  /// with the old one. Static registries survive.
  static Engine& Reset();

  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  Clock& clock() { return *clock_; }

  /// Runs one whole frame (see Service for the stage order).
  void RunFrame();
  void RunFrames(int count);

  // Scenes.
  Scene& scene() { return *scene_; }
  /// Loads a registered scene at the end of the current frame. Unknown names log an error and change nothing.
  void LoadScene(std::string_view name);
  /// Builds a registered scene right away (start-up and tests, outside a frame). False if unknown.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return scene_->name(); }
  bool hasPendingSceneLoad() const { return !pendingScene_.empty(); }
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  /// Whether RunFrame is running (the saves of a frame are gathered and written together at its end).
  bool inFrame() const { return inFrame_; }

  /// The data assets this engine has read (engine/data/assets.h); a fresh engine reads them again.
  Assets& assets() { return *assets_; }

  // Services: one instance per type, created on first use, driven in creation order.
  // Each service type has a fixed slot number for the whole process, so finding one (many times a frame, for
  // every enemy) is an index, not a hash of its type's name.
  template <class S>
  S& service() {
    if (S* found = findService<S>()) return *found;
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    AddService(ServiceSlot<S>(), std::move(owned));
    return ref;
  }
  template <class S>
  S* findService() const {
    const std::size_t slot = ServiceSlot<S>();
    return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
  }
  /// Installs a service instance (a backend chosen at start-up) under the type S.
  template <class S>
  S& installService(std::unique_ptr<S> s) {
    S& ref = *s;
    AddService(ServiceSlot<S>(), std::move(s));
    return ref;
  }

  // Time values (read through engine::Time).
  struct Clocks {
    float time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1, fixedTime = 0, fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  const Clocks& clocks() const { return clocks_; }
  /// Scales game time from the next frame on (0 stops it, fixed steps too); negative values count as 0.
  void SetTimeScale(float scale) { clocks_.timeScale = scale > 0.0f ? scale : 0.0f; }
  static constexpr float kFixedStep = 0.02f;

  // Used by components and objects; game code uses the free functions in engine/api.h.
  void Register(Component& c);
  void Unregister(Component& c);
  void SetSlotReceives(const Component& c, bool on);
  void SkipUpdates(const Component& c);
  void SkipPhysicsSteps(const Component& c);
  void QueueDestroy(GameObject& go);
  void QueueDestroy(Component& c);
  /// Moves on with every object or component marked for destruction (caches of live things look again).
  std::uint64_t destroyCount() const { return destroyCount_; }
  void DestroyAfter(GameObject& go, float delay);
  void ScheduleCall(Component& c, std::string op, float delay, OpArg arg);
  void CancelCalls(const Component& c, std::string_view op);
  bool HasCalls(const Component& c, std::string_view op) const;
  void ResumeNextFrame(std::coroutine_handle<> h);
  void ResumeAt(std::coroutine_handle<> h, float gameTime);
  /// While a builder runs, new components wait for it to finish before their OnCreate runs.
  bool building() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void NotePendingCreate(GameObject& go);

 private:
  static std::size_t NewServiceSlot();
  template <class S>
  static std::size_t ServiceSlot() {
    static const std::size_t slot = NewServiceSlot();
    return slot;
  }
  void AddService(std::size_t slot, std::unique_ptr<Service> s);
  void RunFixedSteps();
  void RunUpdates();
  /// Runs OnStart before a component's first frame or physics callback; false when it no longer receives
  /// callbacks afterwards (OnStart switched it off or destroyed it).
  bool EnsureStarted(Component& c, std::size_t slot);
  void RunTasksAndCalls();
  void FlushDestroyed();
  void SwitchScene(const std::string& name);
  void CompactSlots();

  int buildDepth_ = 0;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool quit_ = false;
  bool inFrame_ = false;
  Clocks clocks_;

  std::vector<std::unique_ptr<Service>> serviceList_;
  std::vector<Service*> services_;  // by service slot; nullptr where that type has none

  // Every registered component (c is nullptr once it is freed), with copies of the flags the frame loop checks
  // so that skipping a component does not touch it.
  static constexpr std::uint32_t kNoUpdate = ~std::uint32_t{0};
  struct Slot {
    Component* c;
    bool receives;
    bool update;
    bool physics;
    std::uint32_t updateAt;  // its place in updates_, or kNoUpdate
  };
  std::vector<Slot> slots_;
  // The components that take frame updates, densely in slot order, with what the frame loop asks of each right
  // beside it: the loop then touches a component only to call it.
  struct Receiver {
    Component* c;
    bool receives;
    bool started;
  };
  std::vector<Receiver> updates_;
  bool updatesDirty_ = false;
  void RebuildUpdates();
  // Slots of the components that take physics steps; most take none, so the fixed step walks only these.
  std::vector<std::uint32_t> physicsSlots_;
  bool physicsSlotsDirty_ = true;
  bool slotsDirty_ = false;
  std::uint64_t destroyCount_ = 0;

  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> target;
    float due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  struct DelayedCall {
    Ref<Component> target;
    std::string op;
    OpArg arg;
    float due;
    std::uint64_t order;
  };
  std::vector<DelayedCall> calls_;
  std::uint64_t callOrder_ = 0;
  std::vector<std::coroutine_handle<>> resumeNext_;
  std::vector<std::pair<float, std::coroutine_handle<>>> resumeAt_;
  std::vector<Ref<GameObject>> pendingCreate_;
};

}  // namespace engine
