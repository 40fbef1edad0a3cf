/*
 * Runs the shared part of a component's life: its memory, its enabled state, its named operations
 * and the text logged when it throws. Small components come from a pool of size classes unless the
 * address sanitizer is on. Refresh turns the alive, created, enabled and active flags into
 * OnEnable and OnDisable calls, while slots, skipped updates and delayed calls are kept by Engine,
 * to which the methods here forward.
 */
#include "engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/guard.h"

namespace engine {

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Size classes of 16 bytes up to 512; each keeps a free list and carves new blocks from 64 KiB chunks.
// Main thread only, like everything that touches the scene.
class ComponentPool {
 public:
  static constexpr std::size_t kGrain = 16, kLargest = 512, kChunk = 64 * 1024;
  void* Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    // Rounds up to the class: 40 bytes give (40 + 15) / 16 = 3, a block of 48.
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    if (void* p = free_[cls]) {
      // A free block keeps the link to the next one in its own first bytes, so the lists need no
      // memory of their own.
      free_[cls] = *static_cast<void**>(p);
      return p;
    }
    const std::size_t bytes = cls * kGrain;
    // The rest of the old chunk, at most 496 bytes, is given up; blocks carved from it stay valid
    // because chunks_ still owns it.
    if (left_ < bytes) {
      chunks_.push_back(std::make_unique<std::byte[]>(kChunk));
      next_ = chunks_.back().get();
      left_ = kChunk;
    }
    void* p = next_;
    next_ += bytes;
    left_ -= bytes;
    return p;
  }
  // The size must fall in the same class as the one given to Allocate, since it alone picks the
  // list or, above 512, operator delete.
  void Free(void* p, std::size_t size) noexcept {
    if (size > kLargest) {
      ::operator delete(p);
      return;
    }
    const std::size_t cls = (size + kGrain - 1) / kGrain;
    *static_cast<void**>(p) = free_[cls];
    free_[cls] = p;
  }

 private:
  void* free_[kLargest / kGrain + 1] = {};
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

ComponentPool& Pool() {
  static ComponentPool* pool = new ComponentPool();  // never freed: components may outlive static destructors
  return *pool;
}
}  // namespace
#endif

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer must see every component's own allocation to catch use after destruction.
void* Component::operator new(std::size_t size) { return ::operator new(size); }
void Component::operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
void* Component::operator new(std::size_t size) { return Pool().Allocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { Pool().Free(p, size); }
#endif

Component::~Component() {
  if (slot_ != kNoSlot) Engine::Get().Unregister(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Refresh();
}

void Component::Refresh() {
  const bool should = alive() && created_ && enabled_ && owner_->activeInHierarchy();
  if (should == enableSent_) {
    SetReceives(should);
    return;
  }
  // Set before the hook runs: an OnEnable that calls SetEnabled(false) re-enters Refresh, finds
  // true here and gets its OnDisable. Set afterwards, the inner call would see no change and send
  // nothing.
  enableSent_ = should;
  SetReceives(should);
  if (should)
    Guarded(*this, "OnEnable", [this] { OnEnable(); });
  else
    Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::SetReceives(bool on) {
  receives_ = on;
  Engine::Get().SetSlotReceives(*this, on);
}

// Reached when a type does not override Update; an override that calls this base version asks for
// the same skipping.
void Component::Update() { Engine::Get().SkipUpdates(*this); }
void Component::OnPhysicsStep() { Engine::Get().SkipPhysicsSteps(*this); }

bool Component::CallOperation(std::string_view op, const OpArg& arg) {
  const OperationTable* table = Operations();
  const OperationTable::Fn* fn = table ? table->Find(op) : nullptr;
  if (!fn) return false;
  Guarded(*this, op, [&] { (*fn)(*this, arg); });
  return true;
}

void Component::Invoke(std::string_view op, float delay, OpArg arg) {
  Engine::Get().ScheduleCall(*this, std::string(op), delay, std::move(arg));
}

void Component::CancelInvoke(std::string_view op) { Engine::Get().CancelCalls(*this, op); }

bool Component::IsInvoking(std::string_view op) const { return Engine::Get().HasCalls(*this, op); }

std::string TypeNameOf(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free; if it fails, the raw type name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(info.name());
}

void ReportException(const Component& c, std::string_view stage, std::string_view what) {
  log::Error("{} of {} on '{}' threw: {}", stage, TypeNameOf(typeid(c)), c.name(), what);
}

}  // namespace engine
