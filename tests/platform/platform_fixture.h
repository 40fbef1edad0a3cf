#pragma once
// A headless engine with the local ad and login stand-ins, reset to behave normally after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/local_ad_service.h"
#include "engine/platform/local_login_service.h"
#include "engine/platform/stand_in_settings.h"
#include "support/engine_fixture.h"

namespace platform_test {

class PlatformTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::stand_ins::SetAdFailure(engine::stand_ins::AdFailure::None);
    engine::stand_ins::SetLoginFailure(engine::stand_ins::LoginFailure::None);
    EngineTest::TearDown();
  }
  void SetUp() override {
    EngineTest::SetUp();
    // Whatever the environment of the test run says, each test chooses the stand-ins' behaviour itself.
    engine::stand_ins::SetAdFailure(engine::stand_ins::AdFailure::None);
    engine::stand_ins::SetLoginFailure(engine::stand_ins::LoginFailure::None);
  }
  engine::ads::LocalAdService& ads() { return static_cast<engine::ads::LocalAdService&>(engine::ads::Service()); }
  engine::login::LocalLoginService& login() {
    return static_cast<engine::login::LocalLoginService&>(engine::login::Service());
  }
  /// Runs frames for `seconds` of game time (60 frames a second).
  void RunSeconds(float seconds) { eng().RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  /// A key pressed for one frame and let go in the next.
  void Key(SDL_Keycode key) {
    engine::Input::Inject(engine::InputScript::MakeKey(key, true));
    eng().RunFrame();
    engine::Input::Inject(engine::InputScript::MakeKey(key, false));
    eng().RunFrame();
  }
  /// The last object of that name in the active scene (inactive ones too), or nullptr.
  static engine::GameObject* ObjectNamed(std::string_view name) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* o : engine::Engine::Get().scene().AllObjects())
      if (o->name() == name) found = o;
    return found;
  }
  /// The token appears in no captured log line and in no file of the data folder.
  void ExpectTokenNowhere(const engine::LogCapture& log, const std::string& token) const {
    ASSERT_GE(token.size(), 32u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str().find(token), std::string::npos) << entry.path();
    }
  }
};

}  // namespace platform_test
