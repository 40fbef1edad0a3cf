#pragma once
// Event: a small multicast delegate; listeners run in the order they subscribed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Each listener keeps the id Add gave it and removes exactly that one again when it is disabled or destroyed.
/// Adding or removing listeners while the event runs is safe: a listener removed mid-raise is not called any
/// more, one added mid-raise waits for the next raise. An exception from a listener goes to the caller.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  /// Subscribes `handler`; returns the id that removes it again (never 0).
  Id Add(Handler handler) {
    const Id id = next_++;
    entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  /// Removes the listener with this id; unknown ids (and 0) are ignored.
  void Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  /// Removes the listener and clears the caller's id, so a second call does nothing.
  void Remove(Id* id) {
    Remove(*id);
    *id = 0;
  }
  /// Calls every listener; nothing happens without listeners.
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (Contains(e.id)) (*e.fn)(args...);
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  bool Contains(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Entry> entries_;
  Id next_ = 1;
};

}  // namespace engine
