#pragma once
// DungeonEvent: the engine's multicast event, as the dungeon steps raise it ("rooms ready", "props placed").
// Add hands back the engine's subscription token: the listener goes away with the token (or on Remove), even
// after the event.
#include "engine/event.h"

class DungeonEvent {
 public:
  using Listener = engine::Event<>::Handler;
  using Subscription = engine::Subscription;

  /// Adds a listener; it runs after the ones added before it.
  [[nodiscard]] Subscription Add(Listener listener) { return event_.Subscribe(std::move(listener)); }
  bool hasListeners() const { return !event_.empty(); }
  /// Calls every listener in the order they were added (see engine::Event for changes during a raise).
  void Invoke() const { event_.Invoke(); }

 private:
  engine::Event<> event_;
};
