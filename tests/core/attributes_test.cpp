// Attribute records: clamping, zero events, the operation table, BaseStats creation and look-ups.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "engine/object/api.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

// Pins down how a single attribute record behaves, and then the component that holds three lists
// of them. A row describes one operation: the table test builds a new record from it, subscribes a
// counter, runs the operation and compares the maximum, the current value and the number of zero
// events. The short record tests that follow cover sequences of calls and the order of listeners,
// and need no engine. The component tests use the engine fixture, since they depend on object
// creation and a spawned entity.
struct OpRow {
  std::string what;
  float max, current;
  // A plain function pointer is enough because the lambdas capture nothing; each carries its
  // amounts in its own body.
  void (*op)(CoreStats&);
  float wantMax, wantCurrent;
  int wantEvents;
};

TEST(CoreStatsTest, OperationTable) {
  // Clamping writes raise the event whenever they end at 0 or below, even from 0, while the Change
  // calls, IncreaseMax and Rest stay silent. IncreaseMaxAndCurr(10) at 100 of 100 reaches 110, so
  // the new maximum must already apply. DecreaseMaxAndCurr(10) at 5 gives 5 - 10 = -5, which is
  // clamped to 0 and raises once. With a maximum of -5, writing 3 ends at -5, because the upper
  // bound wins over the floor of 0.
  const std::vector<OpRow> rows = {
      {"Decrease past 0 stops at 0 and raises", 100, 30, [](CoreStats& s) { s.Decrease(50); }, 100, 0, 1},
      {"Decrease by 0 at 0 raises again", 100, 0, [](CoreStats& s) { s.Decrease(0); }, 100, 0, 1},
      {"Decrease inside range", 100, 30, [](CoreStats& s) { s.Decrease(10); }, 100, 20, 0},
      {"Increase stops at the maximum", 100, 90, [](CoreStats& s) { s.Increase(50); }, 100, 100, 0},
      {"negative Increase is a decrease", 100, 5, [](CoreStats& s) { s.Increase(-8); }, 100, 0, 1},
      {"clamping write above max", 100, 5, [](CoreStats& s) { s.CurrentValue(250); }, 100, 100, 0},
      {"clamping write below 0", 100, 5, [](CoreStats& s) { s.CurrentValue(-3); }, 100, 0, 1},
      {"IncreaseMaxAndCurr", 100, 50, [](CoreStats& s) { s.IncreaseMaxAndCurr(10); }, 110, 60, 0},
      {"IncreaseMaxAndCurr clamps to the new max", 100, 100, [](CoreStats& s) { s.IncreaseMaxAndCurr(10); }, 110, 110,
       0},
      {"DecreaseMaxAndCurr", 100, 100, [](CoreStats& s) { s.DecreaseMaxAndCurr(10); }, 90, 90, 0},
      {"DecreaseMaxAndCurr clamps against the old max", 100, 5, [](CoreStats& s) { s.DecreaseMaxAndCurr(10); }, 90, 0,
       1},
      {"IncreaseMax leaves current", 100, 40, [](CoreStats& s) { s.IncreaseMax(-70); }, 30, 40, 0},
      {"ChangeCurrent is unclamped and silent", 100, 40, [](CoreStats& s) { s.ChangeCurrent(-5); }, 100, -5, 0},
      {"ChangeCurrent may exceed max", 100, 40, [](CoreStats& s) { s.ChangeCurrent(300); }, 100, 300, 0},
      {"ChangeMax leaves current", 100, 40, [](CoreStats& s) { s.ChangeMax(20); }, 20, 40, 0},
      {"ChangeCurrentAndMax to 0 is silent", 100, 40, [](CoreStats& s) { s.ChangeCurrentAndMax(0); }, 0, 0, 0},
      {"Rest is silent", 100, 40, [](CoreStats& s) { s.Rest(7); }, 100, 0, 0},
      {"Init fills", 100, 40, [](CoreStats& s) { s.Init(); }, 100, 100, 0},
      {"Init with max 0 raises", 0, 40, [](CoreStats& s) { s.Init(); }, 0, 0, 1},
      {"Init with negative max gives 0 and raises", -5, 40, [](CoreStats& s) { s.Init(); }, -5, 0, 1},
      {"negative max: a write above it yields the max", -5, 40, [](CoreStats& s) { s.CurrentValue(3); }, -5, -5, 1},
  };
  for (const OpRow& row : rows) {
    CoreStats s("x", row.max, row.current);
    int events = 0;
    // Subscribed after construction, so only events from the row's operation are counted.
    s.OnCurrentValueZero.Add([&] { ++events; });
    row.op(s);
    EXPECT_FLOAT_EQ(s.MaxValue, row.wantMax) << row.what;
    EXPECT_FLOAT_EQ(s.CurrentValue(), row.wantCurrent) << row.what;
    EXPECT_EQ(events, row.wantEvents) << row.what;
  }
}

TEST(CoreStatsTest, OutOfRangeValueComesBackOnTheNextClampingWrite) {
  CoreStats s("x", 100, 0);
  s.ChangeCurrent(300);
  // Even a change of zero goes through the clamp: 300 + 0 is above the maximum and comes back to
  // 100.
  s.Increase(0);
  EXPECT_FLOAT_EQ(s.CurrentValue(), 100);
  s.ChangeCurrent(-20);
  s.Increase(5);
  EXPECT_FLOAT_EQ(s.CurrentValue(), 0) << "-20 + 5 is still below 0";
}

TEST(CoreStatsTest, ListenersRunInSubscriptionOrderAndRemoveExactlyTheirOwn) {
  CoreStats s("hp", 10, 10);
  std::vector<int> order;
  // The handle is kept because Remove needs it to tell this listener from the other.
  auto first = s.OnCurrentValueZero.Add([&] { order.push_back(1); });
  s.OnCurrentValueZero.Add([&] { order.push_back(2); });
  s.Decrease(20);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // Remove takes the handle's address so that it can set it to 0, which marks it as spent.
  s.OnCurrentValueZero.Remove(&first);
  EXPECT_EQ(first, 0u);
  s.OnCurrentValueZero.Remove(&first);  // a second removal does nothing
  order.clear();
  // The value is still 0 from the first decrease, and a decrease at 0 raises again, so the
  // remaining listener runs once more.
  s.Decrease(1);
  EXPECT_EQ(order, std::vector<int>{2});
}

TEST(CoreStatsTest, EventRunsInsideTheWriteThatCausedIt) {
  CoreStats s("hp", 10, 10);
  // Starting at -1 tells the outcomes apart: a listener that never ran leaves -1, an unclamped
  // value would be 10 - 15 = -5, and the right answer is 0.
  float seen = -1;
  s.OnCurrentValueZero.Add([&] { seen = s.CurrentValue(); });
  s.Decrease(15);
  EXPECT_FLOAT_EQ(seen, 0) << "the listener sees the clamped value, synchronously";
}

class BaseStatsTest : public testing_support::EngineTest {};

TEST_F(BaseStatsTest, CreationFillsBaseAttributesOnlyAndRaisesForZeroMaximum) {
  engine::GameObject* root = engine::CreateGameObject("hero");
  engine::GameObject* coreObject = engine::CreateGameObject("Core", &root->transform());
  coreObject->AddComponent<Core>();
  engine::GameObject* statsObject = engine::CreateGameObject("Stats", &coreObject->transform());
  // Kept inactive so that creation waits until the lists and the listener are in place.
  statsObject->SetActive(false);
  auto* stats = statsObject->AddComponent<BaseStats>();
  // The stored 3 and 5 differ from the maxima 100 and 0, so a creation that left them alone would
  // show. Filling the second record to its maximum of 0 is what raises the one event.
  stats->BaseAttribute = {{"hp", 100, 3}, {"empty", 0, 5}};
  stats->BuffAttribute = {{"poise", 10, 4}};
  stats->ItemAttribute = {{"gold", 999, 7}};
  int zeroEvents = 0;
  stats->BaseAttribute[1].OnCurrentValueZero.Add([&] { ++zeroEvents; });
  statsObject->SetActive(true);  // creation runs now

  EXPECT_FLOAT_EQ(stats->BaseAttribute[0].CurrentValue(), 100);
  EXPECT_FLOAT_EQ(stats->BaseAttribute[1].CurrentValue(), 0);
  EXPECT_EQ(zeroEvents, 1);
  EXPECT_FLOAT_EQ(stats->BuffAttribute[0].CurrentValue(), 4) << "buff values keep their stored value";
  EXPECT_FLOAT_EQ(stats->ItemAttribute[0].CurrentValue(), 7) << "item values keep their stored value";
}

TEST_F(BaseStatsTest, SelectorsAndIndicesPastTheEnd) {
  core_test::TestEntity e = core_test::SpawnTestEntity();
  EXPECT_EQ(e.stats->List(0), &e.stats->BaseAttribute);
  EXPECT_EQ(e.stats->List(1), &e.stats->BuffAttribute);
  EXPECT_EQ(e.stats->List(2), &e.stats->ItemAttribute);
  // An unknown selector gives null here, so callers of List must test for it.
  EXPECT_EQ(e.stats->List(3), nullptr);
  EXPECT_EQ(e.stats->List(-1), nullptr);
  EXPECT_EQ(&e.stats->Attribute(attr::kItem, attr::kFloor), &e.stats->ItemAttribute[attr::kFloor]);
  try {
    // Index 4 is one past the last of four entries. A try block is used so that the message can be
    // compared as well as the type.
    e.stats->Attribute(1, 4);
    FAIL() << "index 4 of a four-entry list must fail";
  } catch (const std::out_of_range& ex) {
    EXPECT_STREQ(ex.what(), "BuffAttribute of 'Stats' has no entry 4 (it holds 4)");
  }
  EXPECT_THROW(e.stats->Attribute(0, -1), std::out_of_range);
  // Attribute returns a reference and so has no null to answer with; the selector that List would
  // meet with null throws here.
  EXPECT_THROW(e.stats->Attribute(5, 0), std::out_of_range);
}

}  // namespace
