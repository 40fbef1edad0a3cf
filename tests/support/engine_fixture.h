#pragma once
// A fresh headless engine per test: fixed 60 fps clock, empty scene, global generator seeded.
#include <gtest/gtest.h>

#include "engine/api.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::Engine& eng() { return engine::Engine::Get(); }
};

}  // namespace testing_support
