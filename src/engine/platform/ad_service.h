#pragma once
// The advertising service the game talks to: configuration, initialisation with a privacy controller, the
// permission request, and splash and reward-video ads with load and interaction listeners. A store SDK can
// stand behind this interface; until one does, the local stand-in (local_ad_service.h) plays our own ads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/service.h"

namespace engine::ads {

/// What the game tells the advertising platform about itself.
struct AdConfig {
  std::int64_t mediaId = 0;
  std::string mediaName;
  std::string mediaKey;
  std::string mediaVersion;
  std::string channel;
  std::string clientId;
  bool debugLog = false;
};

/// Builds an AdConfig step by step, the way the platform's configuration builder does.
class AdConfigBuilder {
 public:
  AdConfigBuilder& SetMediaId(std::int64_t id);
  AdConfigBuilder& SetMediaName(std::string name);
  AdConfigBuilder& SetMediaKey(std::string key);
  AdConfigBuilder& SetMediaVersion(std::string version);
  AdConfigBuilder& SetChannel(std::string channel);
  AdConfigBuilder& SetClientId(std::string id);
  AdConfigBuilder& SetDebugLog(bool on);
  AdConfig Build() const { return config_; }

 private:
  AdConfig config_;
};

/// A location as the platform asks for it.
struct AdLocation {
  double latitude = 0;
  double longitude = 0;
};

/// The game's answers to the platform's privacy questions, asked in this order.
class AdCustomController {
 public:
  virtual ~AdCustomController() = default;
  virtual bool CanUseLocation() const = 0;
  virtual std::optional<AdLocation> GetLocation() const = 0;
  virtual bool CanUsePhoneState() const = 0;
  virtual std::string GetDevImei() const = 0;
  virtual bool CanUseWifiState() const = 0;
  virtual bool CanUseWriteExternal() const = 0;
  virtual std::optional<std::string> GetDevOaid() const = 0;
  virtual bool CanReadAppList() const = 0;
  virtual bool CanUseAndroidId() const = 0;
  virtual std::optional<std::string> GetCustomUser() const = 0;
};

/// A splash placement request.
struct SplashAdRequest {
  std::int64_t spaceId = 0;
  std::string extraData;
  std::string userId;
};

/// A reward-video placement request.
struct RewardVideoAdRequest {
  std::int64_t spaceId = 0;
  int rewardCount = 0;
};

/// A load error's message may be missing (the platform hands over none).
using AdErrorCallback = std::function<void(int code, const std::optional<std::string>& message)>;
using AdCallback = std::function<void()>;

struct SplashAdLoadListener {
  AdErrorCallback onError;
  AdCallback onSplashAdLoad;
};

struct SplashAdInteractionListener {
  AdCallback onAdShow;
  AdCallback onAdClicked;
  AdCallback onAdSkip;
  AdCallback onAdTimeOver;
};

struct RewardVideoAdLoadListener {
  AdErrorCallback onError;
  AdCallback onRewardVideoAdLoad;
  AdCallback onRewardVideoCached;
};

struct RewardVideoAdInteractionListener {
  AdCallback onAdShow;
  AdCallback onAdVideoBarClick;
  AdCallback onAdClose;
  AdCallback onVideoComplete;
  AdCallback onVideoError;
  /// The reward was granted (verified, amount).
  std::function<void(bool verified, int amount)> onRewardVerify;
  AdCallback onSkippedVideo;
};

/// One ad placement. Listeners are called on the main thread, during later frames.
class SplashAd {
 public:
  virtual ~SplashAd() = default;
  virtual void SetLoadListener(SplashAdLoadListener listener) = 0;
  /// Starts loading; the load listener reports the outcome a few frames later.
  virtual void Load() = 0;
  virtual void SetInteractionListener(SplashAdInteractionListener listener) = 0;
  /// Shows the ad full-screen if it has loaded (otherwise nothing is shown).
  virtual void Show() = 0;
  /// Takes the ad off the screen and drops its listeners; it reports nothing afterwards.
  virtual void Dispose() = 0;
};

class RewardVideoAd {
 public:
  virtual ~RewardVideoAd() = default;
  virtual void SetLoadListener(RewardVideoAdLoadListener listener) = 0;
  virtual void Load() = 0;
  virtual void SetInteractionListener(RewardVideoAdInteractionListener listener) = 0;
  virtual void Show() = 0;
  virtual void Dispose() = 0;
};

/// The advertising platform.
class AdService : public engine::Service {
 public:
  /// Starts initialisation; IsInitialized turns true once the platform is ready (some frames later).
  virtual void Init(const AdConfig& config, std::shared_ptr<const AdCustomController> controller) = 0;
  virtual bool IsInitialized() const = 0;
  /// Asks the player for the device permissions the platform wants (no callback).
  virtual void RequestPermissionIfNecessary() = 0;
  virtual std::shared_ptr<SplashAd> CreateSplashAd(const SplashAdRequest& request) = 0;
  virtual std::shared_ptr<RewardVideoAd> CreateRewardVideoAd(const RewardVideoAdRequest& request) = 0;
  /// An ad covers the screen now (the game's own buttons should not take keys meanwhile).
  virtual bool IsShowingAd() const = 0;
};

/// The running engine's advertising service: the installed one, else the local stand-in (installed on first use).
AdService& Service();

/// An ad covers the screen now. The game's own key and pad shortcuts hold still meanwhile, so a key meant for
/// the ad (skip, close) does not also press the button under it. Installs nothing.
bool AdOnScreen();

}  // namespace engine::ads
