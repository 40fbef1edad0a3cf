#pragma once
// A fresh headless engine per test: fixed 60 fps clock, empty scene, global generator seeded, and a data folder
// of the test's own (removed afterwards).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/object/api.h"

namespace testing_support {

/// A path of this process's own under the temp folder ("vellmora-tests/<process id>/<name>"), its folder made: two
/// builds running the same test at once (two checkouts, a sanitizer build) stay out of each other's files.
std::filesystem::path ScratchPath(std::string_view name);

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::Engine& eng() { return engine::Engine::Get(); }
  const std::string& dataFolder() const { return dataFolder_; }
  /// Runs frames until the active scene is `name` with no load pending, then a few more (its objects have
  /// started, a floor is built); false after `limit` frames.
  bool RunUntilScene(std::string_view name, int limit = 600);

 private:
  std::string dataFolder_;
};

}  // namespace testing_support
