/*
 * Ties the HUD's video button to a reward video and the revival that follows. A click starts the
 * LoadRewardVideoAd task, which waits frame by frame for the ad platform, creates and loads the
 * video, and schedules PlayRewardVideoAd by name; that sets the close listener, and closing calls
 * Revive. The task and the ad listeners hold a Ref to the component instead of a bare pointer,
 * because it can be destroyed before they run.
 */
#include "platform/reward_ad_controller.h"

#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/ui/button.h"
#include "platform/ad_setup.h"
#include "platform/formal_custom_controller_wrapper.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/ui_hp_bar.h"

void RewardAdController::OnStart() {
  // Whatever the scene did not set comes from the records' object.
  if (!deathAtt) deathAtt = FindRecord<DeathAtt>(tags::kData);
  if (!dataSave) dataSave = FindRecord<DataSaveManager>(tags::kData);
  engine::Button* button = loadRewardVideoHorizontalButton.get();
  if (!button) {
    engine::log::Error("{0} not found on {1}", "loadRewardVideoHorizontalButton", name());
    return;
  }
  // Listeners and bindings are cleared separately, so that the subscription below is the only
  // handler left and one click starts one load.
  button->onClick.RemoveAllListeners();
  button->onClick.ClearBindings();
  click_ = button->onClick.Subscribe(*this, [this] { engine::StartTask(LoadRewardVideoAd(true)); });
}

void RewardAdController::OnDestroy() {
  if (rewardVideoAd) rewardVideoAd->Dispose();
  rewardVideoAd.reset();
}

engine::Task RewardAdController::LoadRewardVideoAd(bool /*horizontal*/) {
  const engine::Ref<RewardAdController> self(this);
  engine::ads::AdService& ads = engine::ads::Service();
  if (!ads.IsInitialized()) {
    if (!controller_) controller_ = std::make_shared<FormalCustomControllerWrapper>();
    ad_setup::Init(ads, controller_);
    while (!engine::ads::Service().IsInitialized()) {
      co_await engine::NextFrame{};
      // The scene may have changed during the wait; leaving here keeps the code below from
      // touching members of a destroyed component.
      if (!self) co_return;
    }
  }
  // A later click disposes of the previous video before replacing it, so the component holds one
  // at a time.
  if (rewardVideoAd) rewardVideoAd->Dispose();
  rewardVideoAd = engine::ads::Service().CreateRewardVideoAd(ad_setup::RewardRequest());
  rewardVideoAd->SetLoadListener({
      .onError =
          [self](int code, const std::optional<std::string>& message) {
            engine::log::Error("加载激励视频错误! 错误 code: {0} message: {1}", code,
                               message.value_or(ad_setup::kMissingMessage));
            // The log is for us; the player lying dead must hear it too, and get a way on.
            if (RewardAdController* me = self.get())
              if (UIHpBar* bar = me->uIBar.get()) bar->VideoLoadFailed();
          },
      .onRewardVideoAdLoad = {},
      .onRewardVideoCached = {},
  });
  rewardVideoAd->Load();
  Invoke("PlayRewardVideoAd", 1.0f);
}

void RewardAdController::PlayRewardVideoAd() {
  if (!engine::ads::Service().IsInitialized()) return;
  if (!rewardVideoAd) {
    engine::log::Error("{}", ad_setup::kNotLoaded);
    return;
  }
  const engine::Ref<RewardAdController> self(this);
  rewardVideoAd->SetInteractionListener({
      .onAdShow = {},
      .onAdVideoBarClick = {},
      .onAdClose =
          [self] {
            if (RewardAdController* me = self.get()) me->Revive();
          },
      .onVideoComplete = {},
      .onVideoError = {},
      .onRewardVerify = {},
      .onSkippedVideo = {},
  });
  rewardVideoAd->Show();
}

// isAlive is set first so that it is already true when the death data is saved. Each reference is
// tested on its own: a missing one skips its own step and not the others.
void RewardAdController::Revive() {
  // Whatever happened while the video played; the free revive (aliveNum[0]) is left as it is.
  if (DeathAtt* death = deathAtt.get()) death->isAlive = true;
  if (DataSaveManager* save = dataSave.get()) save->SaveDeathData();
  if (UIHpBar* bar = uIBar.get()) bar->isMenu = true;
}

// The name must stay the same as the string LoadRewardVideoAd gives to Invoke.
const engine::OperationTable* RewardAdController::Operations() const {
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("PlayRewardVideoAd", &RewardAdController::PlayRewardVideoAd);
  return &table;
}
