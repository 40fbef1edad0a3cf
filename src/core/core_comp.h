#pragma once
// CoreComp<T>: a lazy reference to one of the entity's core components, looked up on first use and again
// whenever the cached one has been destroyed.
#include "core/core.h"
#include "engine/object/component.h"
#include "engine/base/log.h"
#include "engine/object/object.h"

template <class T>
class CoreComp {
 public:
  /// Logs "Core is Null for component {0}" (type name of T) when `core` is empty; keeps it either way.
  explicit CoreComp(::Core* core) : core(core) {
    if (!core) engine::log::Warning("Core is Null for component {0}", engine::TypeName<T>());
  }
  explicit CoreComp(const engine::Ref<::Core>& core) : CoreComp(core.get()) {}

  /// The cached component while it lives; otherwise looked up again on the Core (may be null: the look-up has
  /// then logged its warning; without a Core there is nobody to ask).
  T* Comp() {
    if (T* live = comp.get()) return live;
    if (::Core* c = core.get()) return c->GetCoreComponent(comp);
    return nullptr;
  }

  engine::Ref<::Core> core;
  engine::Ref<T> comp;
};
