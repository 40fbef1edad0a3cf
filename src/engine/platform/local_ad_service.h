#pragma once
// The local stand-in for the advertising platform: it initialises a few frames after Init, "loads" ads a few
// frames after Load (or fails as stand_in_settings.h asks), and plays its ads full-screen with our own drawing:
// a splash that can be skipped and times out, a reward video that can be skipped, ends with the reward (or
// fails to play, when asked to) and is closed by the player. Touch, the mouse, Space/Enter and the pad's A button work
// the ad's one button.
#include <memory>
#include <vector>

#include "engine/object/object.h"
#include "engine/platform/ad_service.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::ads {

class LocalAd;

class LocalAdService final : public AdService {
 public:
  /// Frames from Init to initialised, and from Load to the load listener's report.
  static constexpr int kInitFrames = 3;
  static constexpr int kLoadFrames = 6;
  /// Unscaled seconds a splash stays up before it times out, and a reward video plays before its reward.
  static constexpr float kSplashSeconds = 4.0f;
  static constexpr float kVideoSeconds = 6.0f;
  /// The error codes the stand-in reports (the texts are the stand-in's own).
  static constexpr int kNetworkErrorCode = 40001;
  static constexpr int kNoFillCode = 20001;

  LocalAdService();
  ~LocalAdService() override;

  void Init(const AdConfig& config, std::shared_ptr<const AdCustomController> controller) override;
  bool IsInitialized() const override { return initialized_; }
  void RequestPermissionIfNecessary() override { ++permissionRequests_; }
  std::shared_ptr<SplashAd> CreateSplashAd(const SplashAdRequest& request) override;
  std::shared_ptr<RewardVideoAd> CreateRewardVideoAd(const RewardVideoAdRequest& request) override;
  bool IsShowingAd() const override { return showing(); }

  void LateFrame(float dt) override;
  void SceneUnloaded() override;

  // What the stand-in was given, for tests and diagnostics.
  int initCalls() const { return initCalls_; }
  const AdConfig& config() const { return config_; }
  const AdCustomController* controller() const { return controller_.get(); }
  int permissionRequests() const { return permissionRequests_; }
  const std::vector<SplashAdRequest>& splashRequests() const { return splashRequests_; }
  const std::vector<RewardVideoAdRequest>& rewardRequests() const { return rewardRequests_; }

  /// An ad is on the screen.
  bool showing() const;
  /// The overlay's root object while an ad is on the screen.
  GameObject* overlay() const { return overlay_.root.get(); }
  /// The overlay's button, as the player presses it: skips a splash or a playing video, closes a finished one.
  void PressButton();

  /// Called by the ads themselves.
  void Open(const std::shared_ptr<LocalAd>& ad);
  void Remove(const LocalAd& ad);
  /// A video on the screen could not be played: it reports the error and shows its end card.
  void FailPlaying(const LocalAd& ad);

 private:
  struct Overlay {
    std::weak_ptr<LocalAd> ad;
    Ref<GameObject> root;
    Ref<Image> sun, progress;
    Ref<Text> countdown, status, buttonLabel;
    float elapsed = 0;
    bool finished = false;  // a video's end card is up
  };
  void BuildOverlay(bool video);
  void Advance(float dt, bool takeKeys);
  void Finish();
  void EndCard(const char* status);
  void CloseOverlay();

  // The ads reach the service through this handle; it empties when the service goes, so an ad a component keeps
  // past the engine's end does nothing instead of touching freed memory.
  std::shared_ptr<LocalAdService*> self_;
  AdConfig config_;
  std::shared_ptr<const AdCustomController> controller_;
  int initCalls_ = 0;
  int initFramesLeft_ = -1;
  bool initialized_ = false;
  int permissionRequests_ = 0;
  std::vector<SplashAdRequest> splashRequests_;
  std::vector<RewardVideoAdRequest> rewardRequests_;
  std::vector<std::weak_ptr<LocalAd>> loading_;
  Overlay overlay_;
};

}  // namespace engine::ads
