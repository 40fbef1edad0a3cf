#pragma once
// CoreComponent: base of every core component. On creation it finds the Core on its parent object and
// registers with it; the Core then runs its LogicUpdate each frame.
#include "core/logic_update.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

class Core;

class CoreComponent : public engine::Component, public ILogicUpdate {
 public:
  /// Per-frame step, run by the Core; nothing in the base.
  void LogicUpdate() override {}

  /// The entity's Core (null when the parent had none, or it is gone).
  ::Core* GetCore() const { return core.get(); }

 protected:
  /// The creation step. Derived components call it first, then do their own set-up:
  /// core := the Core on the parent object; without one, logs "There is no core on the parent" and stays
  /// unregistered; otherwise registers with it.
  void OnCreate() override;

  engine::Ref<::Core> core;
  /// A time stamp (game time) derived components use for their own timing.
  float startTime = 0.0f;
};

// Every core component talks to its Core; users of a component header get the Core with it.
#include "core/core.h"
