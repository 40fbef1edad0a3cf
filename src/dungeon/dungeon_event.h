#pragma once
// A small multicast event without arguments, as the dungeon steps announce "rooms ready" and "props placed".
// Add returns a token; the listener is removed when the token goes away (or on Remove).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class DungeonEvent {
 public:
  using Listener = std::function<void()>;

 private:
  struct Entry {
    std::uint64_t id;
    Listener fn;
  };
  struct Listeners {
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
  };

 public:
  class Subscription {
   public:
    Subscription() = default;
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
      if (auto list = list_.lock()) std::erase_if(list->entries, [&](const Entry& e) { return e.id == id_; });
      list_.reset();
      id_ = 0;
    }

   private:
    friend class DungeonEvent;
    std::weak_ptr<Listeners> list_;
    std::uint64_t id_ = 0;
  };

  /// Adds a listener; it runs after the ones added before it.
  [[nodiscard]] Subscription Add(Listener listener) {
    Subscription s;
    s.id_ = ++list_->nextId;
    s.list_ = list_;
    list_->entries.push_back({s.id_, std::move(listener)});
    return s;
  }
  bool hasListeners() const { return !list_->entries.empty(); }
  /// Calls every listener in the order they were added. Listeners added or removed meanwhile count from the
  /// next raise.
  void Invoke() const {
    const auto snapshot = list_->entries;
    for (const Entry& e : snapshot) e.fn();
  }

 private:
  std::shared_ptr<Listeners> list_ = std::make_shared<Listeners>();
};
