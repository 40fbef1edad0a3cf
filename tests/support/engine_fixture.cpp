/*
 * Gives each test a freshly reset engine with a fixed clock of 60 frames a second, a fixed random
 * seed and an empty save folder, so runs repeat exactly. Tear-down resets the engine and removes
 * the folder.
 */
#include "support/engine_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/data/files.h"

namespace testing_support {

std::filesystem::path ScratchPath(std::string_view name) {
  // The process id keeps test programs that run at the same time out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / "vellmora-tests" / std::to_string(getpid());
  std::filesystem::create_directories(folder);
  return folder / name;
}

void EngineTest::SetUp() {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  engine::Engine::Get().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(12345);
  // Saves go to a folder of this test's own, never the player's real one.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dataFolder_ = ScratchPath(std::string(info->test_suite_name()) + "." + info->name()).string();
  std::filesystem::remove_all(dataFolder_);
  std::filesystem::create_directories(dataFolder_);
  engine::files::SetDataFolder(dataFolder_);
}

void EngineTest::TearDown() {
  engine::Engine::Reset();
  engine::Random::Unseed();
  engine::files::SetDataFolder("");
  std::error_code ignored;
  // The error code form does not throw, so a failed clean-up cannot fail the test.
  std::filesystem::remove_all(dataFolder_, ignored);
}

bool EngineTest::RunUntilScene(std::string_view name, int limit) {
  for (int i = 0; i < limit; ++i) {
    eng().RunFrame();
    // The name alone is not enough while another load is pending.
    if (eng().activeSceneName() == name && !eng().hasPendingSceneLoad()) {
      eng().RunFrames(3);
      return true;
    }
  }
  return false;
}

}  // namespace testing_support
