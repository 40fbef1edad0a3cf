#pragma once
// Base of everything the scene owns, and the weak handle that refers to it.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Shared between an object and every weak handle to it; flips to dead the moment the object is destroyed.
struct Liveness {
  bool alive = true;
};

/// A scene-owned thing (game object or component) that weak handles can refer to.
class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False from the moment Destroy was called on it (or on an ancestor), even before it is freed.
  bool alive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
};

/// Weak reference: reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->liveness();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  /// The target, or nullptr once it is destroyed (or if never set).
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<const Liveness> life_;
};

}  // namespace engine
