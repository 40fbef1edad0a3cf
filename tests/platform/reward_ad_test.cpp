// The reward video behind the revive prompt's video button: closing it revives the player whatever happened while
// it played, the free revive stays as it was, a load failure leaves the player dead, and a second press replaces
// the first video before its show comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "platform/formal_custom_controller_wrapper.h"
#include "platform/reward_ad_controller.h"
#include "platform_fixture.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/ui_hp_bar.h"

namespace {

using engine::LogLevel;
using engine::ads::LocalAdService;
using engine::stand_ins::AdFailure;

class RewardAdTest : public platform_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Build();
  }
  /// The records' object, a HUD with its video button and the controller, as the hub and the dungeon have them.
  void Build() {
    engine::GameObject* data = engine::CreateGameObject("data");
    data->SetTag("data");
    death = data->AddComponent<DeathAtt>();
    data->AddComponent<DataSaveManager>();
    engine::GameObject* hud = engine::CreateGameObject("HUD");
    bar = hud->AddComponent<UIHpBar>();
    button = engine::CreateGameObject("GGAliveButton", &hud->transform())->AddComponent<engine::Button>();
    bar->GGAliveButton = button;
    controller = hud->AddComponent<RewardAdController>();
    controller->loadRewardVideoHorizontalButton = button;
    controller->uIBar = bar;
    eng().RunFrame();
  }
  void Die() {
    death->isAlive = false;
    death->aliveNum[0] = 0.0f;
    bar->isMenu = false;  // the prompt holds the panels shut while dead
  }
  /// The platform is initialised and the previous ads, if any, are over.
  void InitialiseAds() {
    engine::ads::Service().Init({}, std::make_shared<FormalCustomControllerWrapper>());
    RunSeconds(0.1f);
    ASSERT_TRUE(ads().IsInitialized());
  }
  nlohmann::json SavedDeath() const {
    std::ifstream in(std::filesystem::path(dataFolder()) / "playerDeathData.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  DeathAtt* death = nullptr;
  UIHpBar* bar = nullptr;
  engine::Button* button = nullptr;
  RewardAdController* controller = nullptr;
};

TEST_F(RewardAdTest, TheButtonsOnlyHandlerLoadsTheVideoAndGoesWithTheController) {
  // Whatever the scene bound to the button before the controller started is replaced.
  engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::GameObject* target = engine::CreateGameObject("Elsewhere");
  engine::GameObject* data = engine::CreateGameObject("data");
  data->SetTag("data");
  data->AddComponent<DeathAtt>();
  auto* b = engine::CreateGameObject("GGAliveButton")->AddComponent<engine::Button>();
  b->onClick.AddBinding(target, "Anything");
  b->onClick.AddListener([] {});
  auto* c = engine::CreateGameObject("HUD")->AddComponent<RewardAdController>();
  c->loadRewardVideoHorizontalButton = b;
  eng().RunFrame();
  EXPECT_EQ(b->onClick.bindingCount(), 0u);
  EXPECT_EQ(b->onClick.listenerCount(), 1u);
  b->Click();
  RunSeconds(0.5f);
  EXPECT_EQ(ads().rewardRequests().size(), 1u);
  engine::Destroy(&c->gameObject());
  eng().RunFrame();
  EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

TEST_F(RewardAdTest, ThePressInitialisesThePlatformAndTheShowComesOneSecondAfterTheLoad) {
  Die();
  EXPECT_EQ(ads().initCalls(), 0);
  button->Click();
  EXPECT_EQ(ads().initCalls(), 1);
  EXPECT_EQ(ads().config().channel, "tessel2");
  EXPECT_EQ(ads().config().mediaName, "Vellmora");
  ASSERT_NE(dynamic_cast<const FormalCustomControllerWrapper*>(ads().controller()), nullptr);
  // The load waits for the initialisation, a few frames.
  while (ads().rewardRequests().empty()) eng().RunFrame();
  EXPECT_EQ(std::to_string(ads().rewardRequests()[0].spaceId).size(), 7u);
  EXPECT_EQ(ads().rewardRequests()[0].rewardCount, 1);
  RunSeconds(0.95f);
  EXPECT_FALSE(ads().showing()) << "the video was loaded long before; the show still waits its second";
  RunSeconds(0.1f);
  EXPECT_TRUE(ads().showing());
  EXPECT_EQ(ads().initCalls(), 1);
}

TEST_F(RewardAdTest, ClosingTheVideoRevivesWhateverHappenedAndLeavesTheFreeReviveAlone) {
  const struct {
    const char* name;
    AdFailure failure;
    float watched;  // seconds on the screen before the player's first press of the ad's button
    bool skips;     // that press skips (a video still playing); otherwise the end card is up and it closes
  } cases[] = {
      {"skipped at once", AdFailure::None, 0.2f, true},
      {"watched to its end", AdFailure::None, LocalAdService::kVideoSeconds + 0.5f, false},
      {"failed to play once opened", AdFailure::PlayError, 0.2f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::stand_ins::SetAdFailure(c.failure);
    Die();
    button->Click();
    RunSeconds(1.2f);
    ASSERT_TRUE(ads().showing());
    RunSeconds(c.watched);
    if (c.skips) ads().PressButton();
    ASSERT_TRUE(ads().showing());
    EXPECT_FALSE(death->isAlive) << "skipping, finishing or failing is not closing";
    ads().PressButton();  // close
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(death->isAlive);
    EXPECT_EQ(death->aliveNum[0], 0.0f);
    EXPECT_TRUE(bar->isMenu);
    EXPECT_EQ(SavedDeath()["isAlive"], true);
    EXPECT_EQ(SavedDeath()["aliveNum"][0], 0.0f);
  }
}

TEST_F(RewardAdTest, ClosingItWhileAliveOnlySavesTheRecord) {
  death->aliveNum[0] = 1.0f;
  button->Click();
  RunSeconds(1.2f);
  ads().PressButton();
  ads().PressButton();
  EXPECT_TRUE(death->isAlive);
  EXPECT_EQ(death->aliveNum[0], 1.0f);
  EXPECT_EQ(SavedDeath()["isAlive"], true);
  EXPECT_EQ(SavedDeath()["aliveNum"][0], 1.0f);
}

TEST_F(RewardAdTest, ASecondQuickPressReplacesTheFirstVideoWhichTheFirstShowThenShows) {
  InitialiseAds();
  Die();
  button->Click();
  const std::shared_ptr<engine::ads::RewardVideoAd> first = controller->rewardVideoAd;
  RunSeconds(0.4f);
  button->Click();
  const std::shared_ptr<engine::ads::RewardVideoAd> second = controller->rewardVideoAd;
  ASSERT_NE(first, second);
  EXPECT_EQ(ads().rewardRequests().size(), 2u);
  // The first press's show, one second after its load, finds the second video (the first was disposed).
  RunSeconds(0.65f);
  EXPECT_TRUE(ads().showing());
  first->Show();  // a disposed video never comes back
  // The second press's show changes nothing: that video is already on the screen.
  RunSeconds(0.4f);
  ASSERT_TRUE(ads().showing());
  ads().PressButton();
  ads().PressButton();
  EXPECT_FALSE(ads().showing());
  EXPECT_TRUE(death->isAlive);
  EXPECT_EQ(death->aliveNum[0], 0.0f);
}

TEST_F(RewardAdTest, ALoadFailureIsLoggedAndThePlayerStaysDeadAndMayPressAgain) {
  const struct {
    AdFailure failure;
    const char* line;
  } cases[] = {
      {AdFailure::Error, "加载激励视频错误! 错误 code: 40001 message: 网络连接失败"},
      {AdFailure::ErrorWithoutMessage, "加载激励视频错误! 错误 code: 40001 message: NULL"},
      {AdFailure::NoFill, "加载激励视频错误! 错误 code: 20001 message: 暂无广告填充"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine::stand_ins::SetAdFailure(c.failure);
    Die();
    engine::LogCapture log;
    button->Click();
    RunSeconds(1.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
    EXPECT_FALSE(ads().showing());
    EXPECT_FALSE(death->isAlive);
    EXPECT_FALSE(bar->isMenu);
    EXPECT_TRUE(bar->videoFailed()) << "the HUD hears of it, to tell the player and offer the paid revive";
    // Nothing retries on its own; the next press does.
    RunSeconds(2.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
    button->Click();
    RunSeconds(1.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 2);
  }
  engine::stand_ins::SetAdFailure(AdFailure::None);
  button->Click();
  RunSeconds(1.2f);
  ads().PressButton();
  ads().PressButton();
  EXPECT_TRUE(death->isAlive);
}

TEST_F(RewardAdTest, PlayWithoutAVideoSaysSoOnceThePlatformIsReady) {
  engine::LogCapture log;
  controller->PlayRewardVideoAd();  // not initialised yet: nothing at all
  EXPECT_TRUE(log.lines().empty());
  InitialiseAds();
  controller->PlayRewardVideoAd();
  EXPECT_EQ(log.Count(LogLevel::Error, "[Forge::AD] 未加载好视频,无法播放!"), 1);
  EXPECT_FALSE(ads().showing());
}

}  // namespace
