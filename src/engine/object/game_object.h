#pragma once
// GameObject: a named, tagged scene object that owns its components and its transform.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace engine {

class Scene;
struct PhysicsParts;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  // Objects come from a pool of their own, so that the parts of a tree built together lie close together.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0 to 31 (layer 10 is the player's).
  int layer() const { return layer_; }
  void SetLayer(int layer);
  /// Moves on with every layer change of any object (indexes by layer rebuild when it does).
  static std::uint64_t layerChangeCount() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates this object (and so its subtree); delivers OnCreate/OnEnable/OnDisable.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  /// Adds a component of type T. Its OnCreate and OnEnable run at once when the object is active
  /// (and not being built from a template), otherwise on first activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already-made component (for kinds created by identifier at run time).
  Component* AddComponent(std::unique_ptr<Component> component);
  /// Adds a component of a kind registered under `kind` (see ComponentKinds); nullptr and an error if unknown.
  Component* AddComponent(std::string_view kind);

  /// First live component that is a T (exact or derived type), in component order.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object, then its descendants depth first; inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  /// This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  /// All components, in the order they were added (destroyed ones stay until the end of the frame).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named operation on every live component of this object that knows it, in component order.
  /// Returns how many received it.
  int SendOperation(std::string_view op, const OpArg& arg = {});

  /// Trigger dispatch for the physics service: every component that receives callbacks.
  void SendTriggerEnter(Collider2D& other);
  void SendTriggerExit(Collider2D& other);

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class PhysicsWorld;

  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);  // recomputes activeInHierarchy_ down the subtree
  void MarkSubtreeDead();
  // fn returns true to stop the walk.
  template <class Fn>
  bool VisitDepthFirst(bool includeInactive, Fn&& fn) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return false;
    if (fn(*this)) return true;
    for (const auto& child : transform_.children_)
      if (child->VisitDepthFirst(includeInactive, fn)) return true;
    return false;
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  inline static std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  PhysicsParts* physicsParts_ = nullptr;  // the physics world's record of this object's bodies and colliders
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
