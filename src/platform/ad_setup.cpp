/*
 * Gathers the ad service's settings and requests, combining identifiers from platform_ids with
 * values fixed here.
 */
#include "platform/ad_setup.h"

#include "platform_ids.h"

namespace ad_setup {

engine::ads::AdConfig Config() {
  return engine::ads::AdConfigBuilder()
      .SetMediaId(platform_ids::kMediaId)
      .SetMediaName("Vellmora")
      .SetMediaKey(platform_ids::kMediaKey)
      .SetMediaVersion("1")
      .SetChannel("tessel2")
      .SetClientId(platform_ids::kClientId)
      .SetDebugLog(false)
      .Build();
}

// Config() builds a fresh configuration for each call; the controller pointer is moved on, so this
// function keeps no share in it.
void Init(engine::ads::AdService& ads, std::shared_ptr<const engine::ads::AdCustomController> controller) {
  ads.Init(Config(), std::move(controller));
}

engine::ads::SplashAdRequest SplashRequest() { return {platform_ids::kSplashSpaceId, "{}", "123"}; }

engine::ads::RewardVideoAdRequest RewardRequest() { return {platform_ids::kRewardSpaceId, 1}; }

}  // namespace ad_setup
