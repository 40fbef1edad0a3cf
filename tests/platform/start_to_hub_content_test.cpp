// A first start, headless, the way a player goes: the privacy text read and agreed, the splash skipped, the
// login pressed, and the hub reached; the next start goes straight to "show". No log line and no file holds
// the access token afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/files.h"
#include "engine/ui/button.h"
#include "platform_fixture.h"

namespace {

class StartToHubTest : public platform_test::PlatformTest {};

TEST_F(StartToHubTest, PrivacyThenShowThenHome) {
  engine::LogCapture log;
  ASSERT_TRUE(eng().LoadSceneNow("privacy"));
  eng().RunFrame();
  Key(SDLK_END);
  Key(SDLK_RETURN);
  ASSERT_EQ(eng().activeSceneName(), "show");

  RunSeconds(1.5f);
  ASSERT_TRUE(ads().showing());
  ads().PressButton();  // skip
  eng().RunFrame();
  ASSERT_NE(ObjectNamed("LoginButton"), nullptr);
  ObjectNamed("LoginButton")->GetComponent<engine::Button>()->Click();
  RunSeconds(1.0f);
  ASSERT_EQ(eng().activeSceneName(), "Home");
  RunSeconds(2.0f);  // the hub runs and saves what it saves

  EXPECT_TRUE(std::filesystem::exists(engine::files::DataPath("/playerPrivacyData.json")));
  ExpectTokenNowhere(log, login().grantedTokenForLeakChecks());

  // The next start: consent is on file.
  ASSERT_TRUE(eng().LoadSceneNow("privacy"));
  eng().RunFrames(2);
  EXPECT_EQ(eng().activeSceneName(), "show");
}

}  // namespace
