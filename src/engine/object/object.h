#pragma once
// Base of everything the scene owns, and the weak handle that refers to it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <memory>
#include <type_traits>

#include "engine/base/check.h"

namespace engine {

/// Shared between an object and every weak handle to it; flips to dead the moment the object is destroyed.
/// Counted by hand (one word instead of a shared_ptr's two) because every component carries one.
struct Liveness {
  std::uint32_t refs = 1;  // the object itself plus every handle
  bool alive = true;
  // From a pool of their own: every handle's look reads one, and those of things made together lie together.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  static Liveness* Retain(Liveness* l) {
    if (l) ++l->refs;
    return l;
  }
  static void Release(Liveness* l) {
    if (l && --l->refs == 0) delete l;
  }
};

/// A scene-owned thing (game object or component) that weak handles can refer to.
class Object {
 public:
  Object() : life_(new Liveness()) {}
  virtual ~Object() {
    life_->alive = false;
    Liveness::Release(life_);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False from the moment Destroy was called on it (or on an ancestor), even before it is freed.
  bool alive() const { return life_->alive; }
  Liveness* liveness() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  Liveness* life_;
};

/// Weak reference: reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = Liveness::Retain(static_cast<const Object*>(target)->liveness());
  }
  Ref(const Ref& o) : ptr_(o.ptr_), life_(Liveness::Retain(o.life_)) {}
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
    o.ptr_ = nullptr;
    o.life_ = nullptr;
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.ptr_), life_(Liveness::Retain(other.life_)) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(ptr_, o.ptr_);
    std::swap(life_, o.life_);
    return *this;
  }
  ~Ref() { Liveness::Release(life_); }

  /// The target, or nullptr once it is destroyed (or if never set).
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  /// The target itself: the caller knows it is there (test the handle first when it may be empty).
  T* operator->() const {
    VELLMORA_ASSERT(get(), "a handle used after its target was destroyed, or never set");
    return get();
  }
  T& operator*() const {
    VELLMORA_ASSERT(get(), "a handle used after its target was destroyed, or never set");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    Liveness::Release(life_);
    ptr_ = nullptr;
    life_ = nullptr;
  }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  Liveness* life_ = nullptr;
};

}  // namespace engine
