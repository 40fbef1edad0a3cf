#pragma once
// Engine services (physics, rendering, audio, input, animation) hook into fixed stages of the frame.

namespace engine {

/// A subsystem the engine drives each frame. Frame order:
/// PollInput -> fixed steps (components' OnPhysicsStep, then every service's PhysicsStep) -> Update ->
/// tasks and delayed calls -> LateFrame (animators) -> Render -> deferred destruction -> scene load.
class Service {
 public:
  virtual ~Service() = default;
  virtual void PollInput() {}
  /// One physics step of `dt` seconds, after every component's OnPhysicsStep.
  virtual void PhysicsStep(float /*dt*/) {}
  /// After Update, tasks and delayed calls: animators advance and fire their events here.
  virtual void LateFrame(float /*dt*/) {}
  virtual void Render() {}
  /// The old scene's objects are all gone; a new one is about to be built.
  virtual void SceneUnloaded() {}
};

}  // namespace engine
