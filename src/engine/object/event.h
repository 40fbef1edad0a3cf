#pragma once
// Event: a small multicast delegate; listeners run in the order they subscribed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/object.h"

namespace engine {

namespace detail {
/// What a subscription needs of the list it came from, whatever the event's arguments are.
struct ListenerList {
  virtual ~ListenerList() = default;
  virtual void Remove(std::uint64_t id) = 0;
};

/// Watches the object a listener belongs to, so a destroyed owner's listener is skipped at once (destruction of
/// the owner is deferred to the end of the frame, but it must not hear anything after Destroy).
class OwnerWatch {
 public:
  OwnerWatch() = default;
  explicit OwnerWatch(const Object& owner) : life_(Liveness::Retain(owner.liveness())) {}
  OwnerWatch(const OwnerWatch& o) : life_(Liveness::Retain(o.life_)) {}
  OwnerWatch& operator=(OwnerWatch o) noexcept {
    std::swap(life_, o.life_);
    return *this;
  }
  ~OwnerWatch() { Liveness::Release(life_); }
  /// True for listeners without an owner.
  bool alive() const { return !life_ || life_->alive; }

 private:
  Liveness* life_ = nullptr;
};
}  // namespace detail

/// Self-removing subscription token: the listener goes away with the token (or on Remove), and the token may
/// outlive the event it came from. Move-only; one type for every event, so a component keeps its tokens as
/// plain members and needs no teardown code for them.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
  Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Remove();
      list_ = std::move(o.list_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Remove(); }

  /// Removes the listener (safe to call twice, and after the event is gone).
  void Remove() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
  }
  /// True while it holds a listener of a live event.
  bool active() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<detail::ListenerList> list_;
  std::uint64_t id_ = 0;
};

/// Subscribe returns a Subscription token; Subscribe(owner, ...) also skips the listener from the moment its
/// owner is destroyed. Add/Remove with ids remain for the places that keep an id by name.
/// Adding or removing listeners while the event runs is safe: a listener removed mid-raise is not called any
/// more, one added mid-raise waits for the next raise. An exception from a listener goes to the caller.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  /// The listeners belong to this event: a copy starts without any, and assigning another event over this one
  /// keeps this one's (a record copied over keeps whoever watches it). Moving takes the listeners along, and
  /// their tokens still remove them.
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  /// Subscribes `handler`; the listener lives as long as the returned token.
  [[nodiscard]] Subscription Subscribe(Handler handler) { return Token(Add(std::move(handler))); }
  /// As above, and the listener is not called once `owner` is destroyed.
  [[nodiscard]] Subscription Subscribe(const Object& owner, Handler handler) {
    return Token(Insert(std::move(handler), detail::OwnerWatch(owner)));
  }

  /// Subscribes `handler`; returns the id that removes it again (never 0).
  Id Add(Handler handler) { return Insert(std::move(handler), {}); }
  /// Removes the listener with this id; unknown ids (and 0) are ignored.
  void Remove(Id id) {
    if (state_) state_->Remove(id);
  }
  /// Removes the listener and clears the caller's id, so a second call does nothing.
  void Remove(Id* id) {
    Remove(*id);
    *id = 0;
  }
  /// Removes every listener (their tokens then hold nothing).
  void Clear() {
    if (state_) state_->entries.clear();
  }
  /// Calls every listener; nothing happens without listeners.
  void Invoke(Args... args) const {
    ForEach([&](const Handler& fn) { fn(args...); });
  }
  /// Hands every listener due in this raise to `call` (for callers that wrap each one, say in an exception
  /// boundary); the same promises as Invoke.
  template <class Call>
  void ForEach(Call&& call) const {
    if (!state_ || state_->entries.empty()) return;
    const std::shared_ptr<State> keep = state_;  // a listener may drop the last other reference
    const std::vector<Entry> snapshot = keep->entries;
    for (const Entry& e : snapshot)
      if (e.owner.alive() && keep->Contains(e.id)) call(*e.fn);
  }
  bool empty() const { return !state_ || state_->entries.empty(); }
  std::size_t size() const { return state_ ? state_->entries.size() : 0; }
  bool Contains(Id id) const { return state_ && state_->Contains(id); }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Handler> fn;
    detail::OwnerWatch owner;
  };
  struct State final : detail::ListenerList {
    std::vector<Entry> entries;
    Id next = 1;
    void Remove(Id id) override {
      std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    bool Contains(Id id) const {
      return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
  };

  Id Insert(Handler handler, detail::OwnerWatch owner) {
    if (!state_) state_ = std::make_shared<State>();  // most events never get a listener
    const Id id = state_->next++;
    state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler)), std::move(owner)});
    return id;
  }
  Subscription Token(Id id) { return Subscription(std::weak_ptr<detail::ListenerList>(state_), id); }

  std::shared_ptr<State> state_;
};

}  // namespace engine
