// The engine's checked preconditions: in builds with assertions a broken one stops the program with a message
// that says what went wrong; release builds neither check nor evaluate them.
#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/base/check.h"
#include "support/engine_fixture.h"

namespace {

#ifndef NDEBUG
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

class ContractsTest : public testing_support::EngineTest {};

TEST_F(ContractsTest, AHandleUsedAfterItsTargetWasDestroyedStops) {
  if (!kChecked) GTEST_SKIP() << "assertions are off in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::Ref<engine::GameObject> handle(engine::CreateGameObject("crate"));
  EXPECT_EQ(handle->name(), "crate");
  engine::Destroy(handle.get());
  EXPECT_DEATH((void)handle->name(), "a handle used after its target was destroyed");
  engine::Ref<engine::GameObject> never;
  EXPECT_DEATH((void)(*never).name(), "a handle used after its target was destroyed, or never set");
}

TEST_F(ContractsTest, AnAssertionIsCheckedOnlyWithAssertionsOn) {
  int evaluated = 0;
  VELLMORA_ASSERT(++evaluated > 0, "counts its evaluations");
  EXPECT_EQ(evaluated, kChecked ? 1 : 0);
  if (kChecked) {
    EXPECT_DEATH(VELLMORA_ASSERT(evaluated < 0, "a broken precondition"), "a broken precondition");
  }
}

}  // namespace
