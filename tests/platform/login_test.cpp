// The platform login: success goes on to the hub, failure and cancellation stay, the profile is fetched after
// either, and the access token shows up in no log line and no file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "platform/platform_login.h"
#include "platform_fixture.h"

namespace {

using engine::LogLevel;
using engine::stand_ins::LoginFailure;

class LoginTest : public platform_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The hub as far as these tests need it: a scene of that name. The real one lives with the content.
    if (!engine::SceneRegistry::Has("Home")) engine::SceneRegistry::Register("Home", [](engine::Scene&) {});
    engine::SceneRegistry::Register("loginTest", [](engine::Scene&) {});
    eng().LoadSceneNow("loginTest");
    component = engine::CreateGameObject("PlatformLogin")->AddComponent<PlatformLogin>();
    eng().RunFrame();  // OnStart: the login platform learns the client id
  }
  void PressAndWait() {
    component->CallOperation("StartLogin");
    RunSeconds(1.0f);
  }
  PlatformLogin* component = nullptr;
};

TEST_F(LoginTest, SuccessGoesToTheHubAndLogsTheProfile) {
  EXPECT_EQ(login().clientId().size(), 18u);
  engine::LogCapture log;
  PressAndWait();
  EXPECT_EQ(eng().activeSceneName(), "Home");
  EXPECT_TRUE(log.Has(LogLevel::Info, "登录成功"));
  const auto lines = log.Texts(LogLevel::Info);
  const std::string prefix = "Tessel 登录成功 profile: ";
  auto profile = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
  ASSERT_NE(profile, lines.end());
  const auto json = nlohmann::json::parse(profile->substr(prefix.size()));
  EXPECT_EQ(json.at("nick_name"), "本地玩家");
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(LoginTest, FailureAndCancellationStayAndMayBeRetried) {
  const struct {
    LoginFailure failure;
    const char* line;
    bool cancelled;
  } cases[] = {
      {LoginFailure::Error, "encounter exception:80001 message:网络异常，登录失败", false},
      {LoginFailure::Cancel, "encounter exception:80002 message:用户取消了登录", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine::stand_ins::SetLoginFailure(c.failure);
    engine::LogCapture log;
    PressAndWait();
    EXPECT_EQ(eng().activeSceneName(), "loginTest");
    EXPECT_EQ(log.Count(LogLevel::Info, c.line), 1);
    EXPECT_EQ(log.Has(LogLevel::Info, "登录取消"), c.cancelled);
    // The profile fetch that follows fails too (nobody is logged in): the task ends, the failure is logged.
    EXPECT_EQ(log.Count(LogLevel::Error, "A task threw: login error 80004: 尚未登录，无法获取用户信息"), 1);
    EXPECT_FALSE(log.Has(LogLevel::Info, "登录成功"));
  }
  engine::stand_ins::SetLoginFailure(LoginFailure::None);
  PressAndWait();
  EXPECT_EQ(eng().activeSceneName(), "Home");
}

TEST_F(LoginTest, TheTokenIsNeverLoggedNorWritten) {
  engine::LogCapture log;
  PressAndWait();
  ExpectTokenNowhere(log, login().grantedTokenForLeakChecks());
}

}  // namespace
