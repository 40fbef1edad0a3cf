// The splash: what the game hands the ad platform, the one-second wait between load and show, and what skip,
// time-over and load failures do to the black cover.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/formal_custom_controller_wrapper.h"
#include "platform/splash_ad_bootstrap.h"
#include "platform_fixture.h"

namespace {

using engine::LogLevel;
using engine::ads::LocalAdService;
using engine::stand_ins::AdFailure;

// Each test builds a black cover and a splash component, then runs frames on a fixed 60-per-second
// clock while the local ad service records what it is asked for. Control passes from
// initialisation to load to show as time advances, and the tests look at the requests, the log and
// the cover at chosen moments. Build has to come before any use of cover or splash.
class SplashAdTest : public platform_test::PlatformTest {
 protected:
  // No frame runs in here, so blackBack is set before the component sees its first frame.
  void Build() {
    cover = engine::CreateGameObject("BlackBack");
    engine::GameObject* go = engine::CreateGameObject("SplashAd");
    splash = go->AddComponent<SplashAdBootstrap>();
    splash->blackBack = cover;
  }
  engine::GameObject* cover = nullptr;
  SplashAdBootstrap* splash = nullptr;
};

TEST_F(SplashAdTest, HandsThePlatformTheGamesConfigurationAndPlacement) {
  Build();
  eng().RunFrame();
  const engine::ads::AdConfig& config = ads().config();
  EXPECT_EQ(config.mediaName, "Vellmora");
  EXPECT_EQ(config.mediaVersion, "1");
  EXPECT_EQ(config.channel, "tessel2");
  EXPECT_FALSE(config.debugLog);
  // For the ids and the key only the length is checked, so replacing one with another of equal
  // length passes.
  EXPECT_EQ(std::to_string(config.mediaId).size(), 7u);
  EXPECT_EQ(config.mediaKey.size(), 64u);
  EXPECT_EQ(config.clientId.size(), 18u);
  EXPECT_EQ(ads().permissionRequests(), 1);
  ASSERT_NE(dynamic_cast<const FormalCustomControllerWrapper*>(ads().controller()), nullptr);

  RunSeconds(0.5f);
  // This has to be an assertion that stops the test, because the lines below index the first
  // request.
  ASSERT_EQ(ads().splashRequests().size(), 1u);
  EXPECT_EQ(std::to_string(ads().splashRequests()[0].spaceId).size(), 7u);
  EXPECT_EQ(ads().splashRequests()[0].extraData, "{}");
  EXPECT_EQ(ads().splashRequests()[0].userId, "123");
}

TEST_F(SplashAdTest, PrivacyAnswersFollowTheGamesPolicy) {
  const FormalCustomControllerWrapper c;
  EXPECT_FALSE(c.CanUseLocation());
  EXPECT_FALSE(c.GetLocation().has_value());
  EXPECT_TRUE(c.CanUsePhoneState());
  EXPECT_EQ(c.GetDevImei(), "");
  EXPECT_TRUE(c.CanUseWifiState());
  EXPECT_TRUE(c.CanUseWriteExternal());
  EXPECT_FALSE(c.GetDevOaid().has_value());
  EXPECT_TRUE(c.CanReadAppList());
  EXPECT_TRUE(c.CanUseAndroidId());
  EXPECT_FALSE(c.GetCustomUser().has_value());
}

TEST_F(SplashAdTest, ShowsOneSecondAfterTheLoadAndSkipLiftsTheCover) {
  Build();
  eng().RunFrame();
  // Initialisation takes a few frames; the load starts once it is done, the show a second after that.
  RunSeconds(0.9f);
  EXPECT_FALSE(ads().showing());
  // The checks sit after 55 and 73 frames (1 + 54, then 18 more), on either side of the show,
  // which comes one second plus the few initialisation frames after the start.
  RunSeconds(0.3f);
  ASSERT_TRUE(ads().showing());
  EXPECT_TRUE(cover->activeSelf());
  ads().PressButton();
  // No frame runs between the press and these checks, so the skip has to lift the cover within the
  // press itself.
  EXPECT_FALSE(ads().showing());
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(SplashAdTest, TimeOverLiftsTheCover) {
  Build();
  RunSeconds(1.2f);
  ASSERT_TRUE(ads().showing());
  // This reaches kSplashSeconds + 1.0 after the start. The show began slightly later than 1.0, so
  // the ad is still up; the 0.4 seconds below carry it past its end.
  RunSeconds(LocalAdService::kSplashSeconds - 0.2f);
  EXPECT_TRUE(cover->activeSelf());
  RunSeconds(0.4f);
  EXPECT_FALSE(ads().showing());
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(SplashAdTest, ALoadErrorIsLoggedAndTheCoverStays) {
  const struct {
    AdFailure failure;
    const char* line;
  } cases[] = {
      {AdFailure::Error, "加载Splash错误! 错误 code: 40001 message: 网络连接失败"},
      {AdFailure::ErrorWithoutMessage, "加载Splash错误! 错误 code: 40001 message: NULL"},
      {AdFailure::NoFill, "加载Splash错误! 错误 code: 20001 message: 暂无广告填充"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine::Engine::Reset();
    // The reset engine needs its fixed clock again, since SetUp ran only once for the whole loop
    // and the frame counts rely on steps of 1/60 second.
    eng().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    engine::stand_ins::SetAdFailure(c.failure);
    engine::LogCapture log;
    Build();
    RunSeconds(1.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
    EXPECT_FALSE(ads().showing());
    // Waiting longer than a whole splash would last rules out a timer that lifts the cover without
    // an ad.
    RunSeconds(LocalAdService::kSplashSeconds + 1.0f);
    EXPECT_TRUE(cover->activeSelf()) << "only skip and time-over lift the cover";
  }
}

TEST_F(SplashAdTest, PlayWithoutAnAdSaysSo) {
  Build();
  RunSeconds(0.1f);  // initialised; drop the ad the first load made
  // Six frames are far short of the one-second wait, so the ad is dropped before its own show
  // could come.
  splash->splashAd.reset();
  engine::LogCapture log;
  splash->PlaySplashAd();
  EXPECT_TRUE(log.Has(LogLevel::Error, "[Forge::AD] 未加载好视频,无法播放!"));
}

}  // namespace
