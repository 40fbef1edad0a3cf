#pragma once
// What the splash and the reward video both hand the advertising platform: the game's configuration (from the
// build settings) and the privacy answers, and the placement requests.
#include <memory>

#include "engine/platform/ad_service.h"

namespace ad_setup {
/// Media id and key, name "Vellmora", version "1", channel "tessel2", the client id, debug log off.
engine::ads::AdConfig Config();
/// Initialises the platform with Config() and the caller's own privacy controller.
void Init(engine::ads::AdService& ads, std::shared_ptr<const engine::ads::AdCustomController> controller);
/// The splash placement: its space id, extra data "{}", user id "123".
engine::ads::SplashAdRequest SplashRequest();
/// The reward-video placement: its space id, one reward.
engine::ads::RewardVideoAdRequest RewardRequest();
/// The text a load error logs for a message the platform left out.
inline constexpr const char* kMissingMessage = "NULL";
/// Logged when the show comes and there is no ad to show.
inline constexpr const char* kNotLoaded = "[Forge::AD] 未加载好视频,无法播放!";
}  // namespace ad_setup
