#pragma once
// Component: the unit of game behaviour attached to a game object.
#include <string>
#include <string_view>

#include "engine/object/object.h"
#include "engine/object/operations.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

/// Base of every scene component. The engine calls the virtual callbacks; each call is an exception
/// boundary (a throw is logged with the object and component and the frame goes on).
///
/// Callback order for one component: OnCreate (once, when added or instantiated, as soon as its object is
/// active), OnEnable, OnStart (once, before its first OnPhysicsStep/Update), then every frame Update and every
/// fixed step OnPhysicsStep while enabled and active, OnDisable, OnDestroy.
class Component : public Object {
 public:
  ~Component() override;

  // Components come from a pool of their own so that the frame loop walks them close together in memory.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  GameObject& gameObject() const {
    VELLMORA_ASSERT(owner_, "a component used before an object carries it (make components with AddComponent)");
    return *owner_;
  }
  Transform& transform() const;
  /// The owning object's name (what logs and look-ups print).
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables this component; delivers OnEnable/OnDisable when its object is active.
  void SetEnabled(bool on);
  /// Enabled, created, alive and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return receives_; }

  // Convenience look-ups on the owning object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// The operations this class exposes by name (see OperationTable); none by default.
  virtual const OperationTable* Operations() const { return nullptr; }
  /// Calls the named operation on this component now; false (and nothing happens) if it has none.
  bool CallOperation(std::string_view op, const OpArg& arg = {});
  /// Calls the named operation on this component after `delay` seconds of game time.
  void Invoke(std::string_view op, float delay, OpArg arg = {});
  /// Cancels pending delayed calls of `op` on this component (all of them when `op` is empty).
  void CancelInvoke(std::string_view op = {});
  bool IsInvoking(std::string_view op = {}) const;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnTriggerExit(Collider2D& /*other*/) {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend struct ComponentAccess;

  // The base versions of these two tell the engine the class has none, so it stops calling them. They are
  // private so that an override cannot call them (it may still override them, at any access).
  virtual void Update();
  virtual void OnPhysicsStep();

  void Refresh();  // recomputes receives_ and delivers OnEnable/OnDisable on change
  void SetReceives(bool on);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;     // OnCreate has run
  bool started_ = false;     // OnStart has run
  bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool receives_ = false;    // gets frame, physics and trigger callbacks
  bool destroyQueued_ = false;
  std::uint32_t slot_ = kNoSlot;  // index in the engine's callback list
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;
};

/// The demangled type name of a type or of an object's dynamic type ("Movement", "engine::Transform").
std::string TypeNameOf(const std::type_info& info);
template <class T>
std::string TypeName() {
  return TypeNameOf(typeid(T));
}

}  // namespace engine

// The look-up templates above are defined beside GameObject; including it here makes them usable wherever a
// component is.
#include "engine/object/game_object.h"
