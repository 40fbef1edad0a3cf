// The multicast event: order, changes made while it is raised, and tokens that remove their listener.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/event.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

class Owner : public engine::Component {};

// Three listeners A, B, C (B belongs to an object); A does something to the list during the first raise only.
struct Listeners {
  engine::Event<> event;
  std::string heard;
  engine::Subscription a, b, c, d;
  engine::Event<>::Id extraId = 0;
  engine::GameObject* bOwner = nullptr;
};

struct Case {
  const char* name;
  std::function<void(Listeners&)> duringFirstRaise;
  const char* firstRaise;
  const char* secondRaise;
};

class EventPromises : public EngineTest {};

TEST_F(EventPromises, ChangesDuringARaise) {
  const std::vector<Case> cases = {
      {"nothing changes", [](Listeners&) {}, "ABC", "ABC"},
      {"a later listener removed by its token is not called", [](Listeners& l) { l.b.Remove(); }, "AC", "AC"},
      {"a later listener whose token is dropped is not called", [](Listeners& l) { l.c = {}; }, "AB", "AB"},
      {"a listener removing itself finishes, then stays away", [](Listeners& l) { l.a.Remove(); }, "ABC", "BC"},
      {"a listener added during the raise waits for the next",
       [](Listeners& l) { l.d = l.event.Subscribe([&l] { l.heard += 'D'; }); }, "ABC", "ABCD"},
      {"a listener added by id waits for the next too",
       [](Listeners& l) { l.extraId = l.event.Add([&l] { l.heard += 'E'; }); }, "ABC", "ABCE"},
      {"a later listener whose owner is destroyed is not called", [](Listeners& l) { engine::Destroy(l.bOwner); }, "AC",
       "AC"},
      {"a listener removed and replaced runs only in its new place",
       [](Listeners& l) { l.b = l.event.Subscribe([&l] { l.heard += 'b'; }); }, "AC", "ACb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Listeners l;
    l.bOwner = engine::CreateGameObject("B");
    auto* owner = l.bOwner->AddComponent<Owner>();
    bool first = true;
    l.a = l.event.Subscribe([&] {
      l.heard += 'A';
      if (std::exchange(first, false)) c.duringFirstRaise(l);
    });
    l.b = l.event.Subscribe(*owner, [&] { l.heard += 'B'; });
    l.c = l.event.Subscribe([&] { l.heard += 'C'; });

    l.event.Invoke();
    EXPECT_EQ(l.heard, c.firstRaise);
    l.heard.clear();
    l.event.Invoke();
    EXPECT_EQ(l.heard, c.secondRaise);
    l.event.Remove(&l.extraId);
  }
}

TEST_F(EventPromises, AnOwnersListenerFallsSilentAtDestroyAndLeavesWhenFreed) {
  engine::Event<int> event;
  int sum = 0;
  auto* owner = engine::CreateGameObject("Listener")->AddComponent<Owner>();
  std::optional<engine::Subscription> sub = event.Subscribe(*owner, [&](int v) { sum += v; });
  event.Invoke(2);
  engine::Destroy(&owner->gameObject());
  event.Invoke(5);  // destroyed, not yet freed: already silent
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(event.size(), 1u);
  sub.reset();  // what the owner's member does when it is freed
  EXPECT_TRUE(event.empty());
}

TEST(EventTokens, ATokenMayOutliveItsEventAndMovesKeepOneListener) {
  engine::Subscription late;
  {
    engine::Event<> gone;
    late = gone.Subscribe([] {});
    EXPECT_TRUE(late.active());
  }
  EXPECT_FALSE(late.active());
  late.Remove();  // nothing left to remove, and no crash

  engine::Event<> event;
  int calls = 0;
  engine::Subscription moved = event.Subscribe([&] { ++calls; });
  engine::Subscription target = std::move(moved);
  moved.Remove();  // the moved-from token holds nothing
  event.Invoke();
  EXPECT_EQ(calls, 1);
  target = event.Subscribe([&] { calls += 10; });  // assigning over a token removes its old listener
  event.Invoke();
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(event.size(), 1u);
}

}  // namespace
