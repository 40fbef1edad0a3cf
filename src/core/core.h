#pragma once
// Core: ties an entity's core components together. It keeps them in registration order, runs their logic
// step when the controller asks, and answers typed look-ups (this entity's Movement, its BaseStats, ...).
//
// Layout it assumes: the entity root carries the body and the controller; one child of the root carries the
// Core; each core component sits on a child of the Core's object.
#include <string>
#include <vector>

#include "core/core_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

class Core : public engine::Component {
 public:
  /// The registered components, in registration order, never twice the same one. The Core does not own them:
  /// they live on their own objects, and a destroyed one reads empty (and is skipped).
  std::vector<engine::Ref<::CoreComponent>> CoreComponent;

  /// Appends `component` unless it is already registered (identity); null is ignored.
  void AddComponent(::CoreComponent* component);

  /// Runs LogicUpdate on every live registered component, in list order, once. An exception from one of them
  /// ends this pass (later components are skipped this frame) and goes to the caller.
  void LogicUpdate();

  /// The entity's component of type T (exact or derived): the first registered one, else the first T on the
  /// Core's object or its active descendants (depth first; not added to the list), else nullptr after the
  /// warning "{0} not found on {1}" (type name, the entity root's name).
  template <class T>
  T* GetCoreComponent() const;
  /// The look-up above, also stored in `value` (to fill a cache field in one step).
  template <class T>
  T* GetCoreComponent(T*& value) const {
    value = GetCoreComponent<T>();
    return value;
  }
  template <class T>
  T* GetCoreComponent(engine::Ref<T>& value) const {
    T* found = GetCoreComponent<T>();
    value = found;
    return found;
  }

  /// The name the look-up warning prints: the entity root (the Core object's parent), else the Core object.
  const std::string& EntityName() const;
};

// ---------------------------------------------------------------------------------------------------------------

template <class T>
T* Core::GetCoreComponent() const {
  for (const engine::Ref<::CoreComponent>& ref : CoreComponent)
    if (::CoreComponent* c = ref.get())
      if (T* t = dynamic_cast<T*>(c)) return t;
  if (T* t = gameObject().GetComponentInChildren<T>()) return t;
  engine::log::Warning("{0} not found on {1}", engine::TypeName<T>(), EntityName());
  return nullptr;
}
