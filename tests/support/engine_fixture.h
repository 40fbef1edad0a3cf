#pragma once
// A fresh headless engine per test: fixed 60 fps clock, empty scene, global generator seeded, and a data folder
// of the test's own (removed afterwards).
#include <gtest/gtest.h>

#include <string>

#include "engine/api.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::Engine& eng() { return engine::Engine::Get(); }
  const std::string& dataFolder() const { return dataFolder_; }

 private:
  std::string dataFolder_;
};

}  // namespace testing_support
