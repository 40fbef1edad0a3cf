#include "support/engine_fixture.h"

namespace testing_support {

void EngineTest::SetUp() {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  engine::Engine::Get().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(12345);
}

void EngineTest::TearDown() {
  engine::Engine::Reset();
  engine::Random::Unseed();
}

}  // namespace testing_support
