/*
 * Starts the ad platform as the component is created, then loads a splash ad and shows it. OnStart
 * asks for permissions and starts the LoadSplashAd task, which waits until the platform is ready,
 * replaces any earlier ad, starts loading and schedules PlaySplashAd one second later. When the ad
 * is skipped or runs out, the black cover is switched off.
 */
#include "platform/splash_ad_bootstrap.h"

#include "engine/object/api.h"
#include "platform/ad_setup.h"
#include "platform/formal_custom_controller_wrapper.h"

void SplashAdBootstrap::OnCreate() {
  // Made before OnStart because LoadSplashAd passes the same controller again if the platform is
  // not ready by then.
  controller_ = std::make_shared<FormalCustomControllerWrapper>();
  ad_setup::Init(engine::ads::Service(), controller_);
}

void SplashAdBootstrap::OnStart() {
  engine::ads::Service().RequestPermissionIfNecessary();
  engine::StartTask(LoadSplashAd(true));
}

void SplashAdBootstrap::OnDestroy() {
  if (splashAd) splashAd->Dispose();
  splashAd.reset();
}

engine::Task SplashAdBootstrap::LoadSplashAd(bool /*isHorizontal*/) {
  // The component may go (a scene change) while this waits; every step after a wait checks it is still here.
  const engine::Ref<SplashAdBootstrap> self(this);
  engine::ads::AdService& ads = engine::ads::Service();
  if (!ads.IsInitialized()) {
    ad_setup::Init(ads, controller_);
    while (!engine::ads::Service().IsInitialized()) {
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  if (splashAd) splashAd->Dispose();
  splashAd = engine::ads::Service().CreateSplashAd(ad_setup::SplashRequest());
  splashAd->SetLoadListener({
      .onError =
          [](int code, const std::optional<std::string>& message) {
            engine::log::Error("加载Splash错误! 错误 code: {0} message: {1}", code,
                               message.value_or(ad_setup::kMissingMessage));
          },
      .onSplashAdLoad = {},
  });
  splashAd->Load();
  Invoke("PlaySplashAd", 1.0f);
}

void SplashAdBootstrap::PlaySplashAd() {
  engine::ads::AdService& ads = engine::ads::Service();
  if (!ads.IsInitialized()) return;
  if (!splashAd) {
    engine::log::Error("{}", ad_setup::kNotLoaded);
    return;
  }
  // Both notifications share one handle to the cover, which reads empty once the scene is gone.
  auto cover = std::make_shared<engine::Ref<engine::GameObject>>(blackBack);
  auto lift = [cover] {
    if (engine::GameObject* go = cover->get()) go->SetActive(false);
  };
  // Skipping and running out are two ways for the ad to end, so either lifts the cover; a second
  // call would only switch off what is already off.
  splashAd->SetInteractionListener({.onAdShow = {}, .onAdClicked = {}, .onAdSkip = lift, .onAdTimeOver = lift});
  splashAd->Show();
}

// The name must stay the same as the string LoadSplashAd gives to Invoke.
const engine::OperationTable* SplashAdBootstrap::Operations() const {
  static const auto table =
      engine::OperationTable(engine::Component::Operations()).Add("PlaySplashAd", &SplashAdBootstrap::PlaySplashAd);
  return &table;
}
