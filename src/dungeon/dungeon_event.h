#pragma once
// DungeonEvent: the engine's multicast event, as the dungeon steps raise it ("rooms ready", "props placed"),
// with a subscription token: the listener goes away with the token (or on Remove), even after the event.
#include <memory>
#include <utility>

#include "engine/event.h"

class DungeonEvent {
 public:
  using Listener = engine::Event<>::Handler;

  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : event_(std::move(o.event_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Remove();
        event_ = std::move(o.event_);
        id_ = std::exchange(o.id_, 0);
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Remove(); }
    /// Removes the listener (safe to call twice, and after the event is gone).
    void Remove() {
      if (auto event = event_.lock()) event->Remove(id_);
      event_.reset();
      id_ = 0;
    }

   private:
    friend class DungeonEvent;
    std::weak_ptr<engine::Event<>> event_;
    engine::Event<>::Id id_ = 0;
  };

  /// Adds a listener; it runs after the ones added before it.
  [[nodiscard]] Subscription Add(Listener listener) {
    Subscription s;
    s.id_ = event_->Add(std::move(listener));
    s.event_ = event_;
    return s;
  }
  bool hasListeners() const { return !event_->empty(); }
  /// Calls every listener in the order they were added (see engine::Event for changes during a raise).
  void Invoke() const { event_->Invoke(); }

 private:
  std::shared_ptr<engine::Event<>> event_ = std::make_shared<engine::Event<>>();
};
