/*
 * Connects a component to the engine: its memory comes from a pool, its enabled state decides
 * whether it receives callbacks, and delayed calls by name are handed to the engine. Refresh is
 * where the enabled state turns into OnEnable and OnDisable.
 */
#include "engine/object/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/block_pool.h"
#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/object/guard.h"

namespace engine {

void* Component::operator new(std::size_t size) { return PoolOf<Component>().Allocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { PoolOf<Component>().Free(p, size); }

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

// Compares the wanted state with the last one announced, so OnEnable and OnDisable alternate and
// don't repeat. enableSent_ changes before the callback, so a callback that calls SetEnabled
// re-enters with the current state.
void Component::Refresh() {
  const bool should = alive() && created_ && enabled_ && owner_->activeInHierarchy();
  if (should == enableSent_) {
    SetReceives(should);
    return;
  }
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

// Reached when a subclass has no Update of its own; it then asks the engine to skip this
// component's updates.
void Component::Update() { Engine::Get().SkipUpdates(*this); }
void Component::OnPhysicsStep() { Engine::Get().SkipPhysicsSteps(*this); }

bool Component::CallOperation(std::string_view op, const OpArg& arg) {
  const OperationTable* table = Operations();
  const OperationTable::Fn* fn = table ? table->Find(op) : nullptr;
  if (!fn) return false;
  Guarded(*this, op, [&] { (*fn)(*this, arg); });
  // True means only that the table has the operation.
  return true;
}

void Component::Invoke(std::string_view op, float delay, OpArg arg) {
  Engine::Get().ScheduleCall(*this, std::string(op), delay, std::move(arg));
}

void Component::CancelInvoke(std::string_view op) { Engine::Get().CancelCalls(*this, op); }

bool Component::IsInvoking(std::string_view op) const { return Engine::Get().HasCalls(*this, op); }

std::string TypeNameOf(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free; on failure the raw name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(info.name());
}

void ReportException(const Component& c, std::string_view stage, std::string_view what) {
  log::Error("{} of {} on '{}' threw: {}", stage, TypeNameOf(typeid(c)), c.name(), what);
}

}  // namespace engine
