/*
 * Plays home-made splash and reward-video ads through the same interface a real advertising
 * platform would use. An ad's Load and Show go through LocalAd to LocalAdService::Open, which
 * either queues the ad for its load countdown or builds the overlay for it. LateFrame then drives
 * both: it ticks the loading ads and advances the one on the screen, and the outcomes come back
 * through the ad's Report methods to its listeners. The service holds ads only weakly, so whoever
 * created an ad must keep it alive until it is done. Listeners can dispose or replace ads from
 * inside a report, which is why the overlay is looked up again after several of them.
 */
#include "engine/platform/local_ad_service.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL_keycode.h>
#include <fmt/format.h>

#include "engine/object/api.h"
#include "engine/object/screen_cover.h"
#include "engine/input/input.h"
#include "engine/platform/stand_in_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace engine::ads {

namespace {
// Skips a listener that was not set; invoking an empty std::function would throw.
template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}
}  // namespace

/// What both kinds of stand-in ad share: the load countdown, the show-once rule and the way back to the service.
class LocalAd : public std::enable_shared_from_this<LocalAd> {
 public:
  // The usual path is Created, Loading, Loaded, Showing, Done. Failed can go back to Loading,
  // while Done cannot, so each ad is shown at most once. Disposed ends the path from wherever the
  // ad stands.
  enum class Phase { Created, Loading, Loaded, Failed, Showing, Done, Disposed };

  LocalAd(std::weak_ptr<LocalAdService*> service, bool isVideo) : video(isVideo), service_(std::move(service)) {}
  virtual ~LocalAd() = default;

  // Public because the service reads it to choose a path in Open and sets Done when the ad leaves
  // the screen.
  Phase phase = Phase::Created;
  int framesLeft = 0;
  const bool video;

  /// One frame of loading; reports the outcome when the frames are used up.
  void TickLoad() {
    // With framesLeft at 6, five ticks return here with 5 down to 1 left and the sixth reaches 0
    // and reports. An ad disposed during the countdown fails the phase test and reports nothing.
    if (phase != Phase::Loading || --framesLeft > 0) return;
    // The failure setting is read when the countdown ends, not when Load was called, so a change
    // made during loading still counts.
    switch (stand_ins::CurrentAdFailure()) {
      case stand_ins::AdFailure::None:
      case stand_ins::AdFailure::PlayError:  // the load is fine; the playing fails
        // Set before the report, so a load listener can call Show at once and pass the phase test
        // in StartShow.
        phase = Phase::Loaded;
        ReportLoaded();
        return;
      case stand_ins::AdFailure::Error:
        phase = Phase::Failed;
        ReportError(LocalAdService::kNetworkErrorCode, std::string("网络连接失败"));
        return;
      case stand_ins::AdFailure::ErrorWithoutMessage:
        phase = Phase::Failed;
        ReportError(LocalAdService::kNetworkErrorCode, std::nullopt);
        return;
      case stand_ins::AdFailure::NoFill:
        phase = Phase::Failed;
        ReportError(LocalAdService::kNoFillCode, std::string("暂无广告填充"));
        return;
    }
  }

  // The shared steps and the service speak to an ad through these hooks; each subclass maps them
  // to the callbacks of its own listener structs.
  virtual void ReportError(int code, const std::optional<std::string>& message) = 0;
  virtual void ReportLoaded() = 0;
  virtual void ReportShown() = 0;
  /// Splash: the player skipped it. Video: the player skipped the rest of it.
  virtual void ReportSkipped() = 0;
  /// Splash: its time is over. Video: it played to its end and the reward is granted.
  virtual void ReportFinished() = 0;
  /// Video: the player closed it.
  virtual void ReportClosed() {}
  /// Video: it could not be played after it opened.
  virtual void ReportPlayError() {}
  virtual void DropListeners() = 0;

 protected:
  // Null once the service is gone, either because the handle has expired or because the destructor
  // emptied it. Callers then skip the service call.
  LocalAdService* service() const {
    auto s = service_.lock();
    return s ? *s : nullptr;
  }
  void StartLoad() {
    // A failed ad may be loaded again. A call while it is loading does not restart the countdown,
    // and one on a loaded or finished ad does nothing.
    if (phase != Phase::Created && phase != Phase::Failed) return;
    // The phase must change before Open, which decides by it whether to queue the ad or put it on
    // the screen.
    phase = Phase::Loading;
    framesLeft = LocalAdService::kLoadFrames;
    if (LocalAdService* s = service()) s->Open(shared_from_this());
  }
  void StartShow() {
    if (phase != Phase::Loaded) return;  // not loaded, failed, already shown or disposed: nothing to show
    phase = Phase::Showing;
    if (LocalAdService* s = service()) s->Open(shared_from_this());
    ReportShown();
    // Runs after ReportShown, so the listener hears onAdShow before onVideoError. If it disposed
    // the ad in between, FailPlaying finds another overlay or none and does nothing.
    if (video && stand_ins::CurrentAdFailure() == stand_ins::AdFailure::PlayError)
      if (LocalAdService* s = service()) s->FailPlaying(*this);
  }
  void StartDispose() {
    if (phase == Phase::Disposed) return;
    phase = Phase::Disposed;
    // Listeners go before the overlay does, so closing it cannot reach them. A second Dispose
    // stops at the phase test above.
    DropListeners();
    if (LocalAdService* s = service()) s->Remove(*this);
  }

 private:
  std::weak_ptr<LocalAdService*> service_;
};

namespace {

// The splash side of LocalAd. It leaves ReportClosed and ReportPlayError empty, as a splash has no
// end card and no such callbacks.
class LocalSplashAd final : public SplashAd, public LocalAd {
 public:
  using LocalAd::LocalAd;
  void SetLoadListener(SplashAdLoadListener l) override { load_ = std::move(l); }
  void Load() override { StartLoad(); }
  void SetInteractionListener(SplashAdInteractionListener l) override { interaction_ = std::move(l); }
  void Show() override { StartShow(); }
  void Dispose() override { StartDispose(); }

  void ReportError(int code, const std::optional<std::string>& message) override { Call(load_.onError, code, message); }
  void ReportLoaded() override { Call(load_.onSplashAdLoad); }
  void ReportShown() override { Call(interaction_.onAdShow); }
  void ReportSkipped() override { Call(interaction_.onAdSkip); }
  void ReportFinished() override { Call(interaction_.onAdTimeOver); }
  void DropListeners() override {
    load_ = {};
    interaction_ = {};
  }

 private:
  SplashAdLoadListener load_;
  SplashAdInteractionListener interaction_;
};

// The video side of LocalAd, which also carries the reward amount from the request to the moment
// it is granted.
class LocalRewardVideoAd final : public RewardVideoAd, public LocalAd {
 public:
  LocalRewardVideoAd(std::weak_ptr<LocalAdService*> service, int rewardCount)
      : LocalAd(std::move(service), true), rewardCount_(rewardCount) {}
  void SetLoadListener(RewardVideoAdLoadListener l) override { load_ = std::move(l); }
  void Load() override { StartLoad(); }
  void SetInteractionListener(RewardVideoAdInteractionListener l) override { interaction_ = std::move(l); }
  void Show() override { StartShow(); }
  void Dispose() override { StartDispose(); }

  void ReportError(int code, const std::optional<std::string>& message) override { Call(load_.onError, code, message); }
  // There is no separate caching step here, so both callbacks come in the same frame, loaded first
  // and cached second.
  void ReportLoaded() override {
    Call(load_.onRewardVideoAdLoad);
    Call(load_.onRewardVideoCached);
  }
  void ReportShown() override { Call(interaction_.onAdShow); }
  void ReportSkipped() override { Call(interaction_.onSkippedVideo); }
  // The only place that grants the reward, always as verified. Skipping goes through ReportSkipped
  // instead and a playing error through ReportPlayError, so neither pays out.
  void ReportFinished() override {
    Call(interaction_.onVideoComplete);
    Call(interaction_.onRewardVerify, true, rewardCount_);
  }
  void ReportClosed() override { Call(interaction_.onAdClose); }
  void ReportPlayError() override { Call(interaction_.onVideoError); }
  void DropListeners() override {
    load_ = {};
    interaction_ = {};
  }

 private:
  int rewardCount_;
  RewardVideoAdLoadListener load_;
  RewardVideoAdInteractionListener interaction_;
};

// The stand-in ad's look: a night sky over the dungeon's mouth with a rising moon.
constexpr glm::vec4 kSky{0.06f, 0.07f, 0.16f, 1.0f};
constexpr glm::vec4 kHill{0.10f, 0.12f, 0.22f, 1.0f};
constexpr glm::vec4 kMoon{0.98f, 0.86f, 0.52f, 1.0f};
constexpr glm::vec4 kGold{0.96f, 0.80f, 0.45f, 1.0f};

}  // namespace

// The handle is a small heap cell holding this; ads get weak references to the cell, not to the
// service itself.
LocalAdService::LocalAdService() : self_(std::make_shared<LocalAdService*>(this)) {}

// Empties the cell as well, for a strong reference to it that might outlive the service.
LocalAdService::~LocalAdService() { *self_ = nullptr; }

void LocalAdService::Init(const AdConfig& config, std::shared_ptr<const AdCustomController> controller) {
  ++initCalls_;
  config_ = config;
  controller_ = std::move(controller);
  // A negative count means that no countdown has begun. Calling Init again replaces the config and
  // controller but neither restarts a running countdown nor undoes a finished one.
  if (!initialized_ && initFramesLeft_ < 0) initFramesLeft_ = kInitFrames;
}

std::shared_ptr<SplashAd> LocalAdService::CreateSplashAd(const SplashAdRequest& request) {
  splashRequests_.push_back(request);
  return std::make_shared<LocalSplashAd>(self_, false);
}

std::shared_ptr<RewardVideoAd> LocalAdService::CreateRewardVideoAd(const RewardVideoAdRequest& request) {
  rewardRequests_.push_back(request);
  return std::make_shared<LocalRewardVideoAd>(self_, request.rewardCount);
}

// Serves both StartLoad and StartShow, told apart by the phase they set just before. Anything that
// is not loading goes on the screen.
void LocalAdService::Open(const std::shared_ptr<LocalAd>& ad) {
  if (ad->phase == LocalAd::Phase::Loading) {
    loading_.push_back(ad);
    return;
  }
  // A new ad replaces one still on the screen.
  if (auto old = overlay_.ad.lock(); old && old != ad) {
    // The replaced ad gets no skip or close callback; it just counts as done and cannot be shown
    // again.
    old->phase = LocalAd::Phase::Done;
    CloseOverlay();
  }
  overlay_ = {};
  overlay_.ad = ad;
  // Needs overlay_.ad to be set already, because the build ends with a call to Advance, which
  // gives up without an ad.
  BuildOverlay(ad->video);
}

void LocalAdService::Remove(const LocalAd& ad) {
  // Compares addresses, so disposing an ad that is only loading or already over leaves another
  // ad's overlay alone.
  if (overlay_.ad.lock().get() == &ad) CloseOverlay();
}

bool LocalAdService::showing() const { return overlay_.root.get() != nullptr && !overlay_.ad.expired(); }

void LocalAdService::LateFrame(float /*dt*/) {
  // Counts 3, 2, 1, 0 and sets the flag on reaching 0. The first test keeps the idle value -1 and
  // the final 0 from counting further.
  if (initFramesLeft_ > 0 && --initFramesLeft_ == 0) initialized_ = true;
  // Copied first: a listener may start or dispose another ad.
  auto loading = std::move(loading_);
  loading_.clear();
  // Entries whose ad has been released lock to null and drop out of the list.
  for (auto& weak : loading)
    if (auto ad = weak.lock()) {
      ad->TickLoad();
      if (ad->phase == LocalAd::Phase::Loading) loading_.push_back(ad);
    }
  // Uses unscaled time instead of the frame's dt, so slowing or pausing the game's clock does not
  // hold up the ad.
  if (!overlay_.ad.expired()) Advance(Time::unscaledDeltaTime(), true);
}

void LocalAdService::SceneUnloaded() {
  // The overlay went with the scene; the ad counts as over (no notification: its listeners' owners are gone).
  if (auto ad = overlay_.ad.lock()) ad->phase = LocalAd::Phase::Done;
  overlay_ = {};
}

// Moves the ad on by dt seconds and redraws its moon, bar and countdown. takeKeys is false for the
// first drawing from BuildOverlay, so that building an overlay cannot press its own button.
void LocalAdService::Advance(float dt, bool takeKeys) {
  auto ad = overlay_.ad.lock();
  if (!ad || !overlay_.root) {
    overlay_ = {};
    return;
  }
  InputService* input = takeKeys ? Engine::Get().findService<InputService>() : nullptr;
  if (input) {
    const InputAction* pad = input->actions().Find("Interact");
    if (input->GetKeyDown(SDLK_SPACE) || input->GetKeyDown(SDLK_RETURN) || (pad && pad->WasPressedThisFrame())) {
      PressButton();
      // The press may have closed the overlay or put another ad in it, so nothing below may go on
      // with the old one.
      return;
    }
  }
  // On the end card the clock stands still, but the keys above still work, as they are how the
  // player closes it.
  if (overlay_.finished) return;
  overlay_.elapsed += dt;
  const float length = ad->video ? kVideoSeconds : kSplashSeconds;
  const float t = std::min(overlay_.elapsed / length, 1.0f);
  // x runs from -540 to 540 while the sine lifts y and lowers it again: at t = 0 the moon is at
  // (-540, -20), halfway at (0, 240), and at the end close to (540, -20).
  if (Image* sun = overlay_.sun.get()) {
    auto* rt = sun->GetComponent<RectTransform>();
    // A wide, high arc: the moon rises behind the title without hiding it.
    rt->anchoredPosition = {-540.0f + 1080.0f * t, -20.0f + 260.0f * std::sin(t * 3.14159f)};
  }
  if (Image* bar = overlay_.progress.get()) bar->SetFillAmount(t);
  // Rounded up, so the count shows 1 until the time is really over: 2.5 seconds into a 6 second
  // video gives ceil(3.5) = 4. A long last frame can make it negative, hence the clamp to 0 below.
  const int left = static_cast<int>(std::ceil(length - overlay_.elapsed));
  if (Text* c = overlay_.countdown.get())
    c->SetText(Tr(ad->video ? "ad.rewardIn" : "ad.secondsLeft", {{"seconds", std::to_string(std::max(left, 0))}}));
  if (t >= 1.0f) {
    ad->ReportFinished();
    Finish();
  }
}

// Shared by the overlay's button and the keys read in Advance. The first press skips the ad; for a
// video, whose end card stays up, a further press closes it.
void LocalAdService::PressButton() {
  auto ad = overlay_.ad.lock();
  if (!ad) return;
  if (!overlay_.finished) {
    ad->ReportSkipped();
    if (overlay_.ad.lock() != ad) return;  // the listener replaced or disposed it
    Finish();
    return;
  }
  ad->ReportClosed();
  // The close listener may have disposed this ad or shown the next one, and then the overlay is no
  // longer this ad's to close.
  if (overlay_.ad.lock() == ad) {
    ad->phase = LocalAd::Phase::Done;
    CloseOverlay();
  }
}

// Ends the playing part after a skip or a full run. A splash leaves the screen, while a video
// stays up with its end card and keeps the Showing phase until it is closed.
void LocalAdService::Finish() {
  auto ad = overlay_.ad.lock();
  if (!ad) return;
  if (!ad->video) {  // a splash is gone once skipped or over
    ad->phase = LocalAd::Phase::Done;
    CloseOverlay();
    return;
  }
  // elapsed tells the two ways apart, since a skip leaves it where it was: skipped at 2 seconds it
  // is below 6 and gives the skipped text, and a full run has reached 6.
  EndCard(overlay_.elapsed >= kVideoSeconds ? "ad.rewarded" : "ad.skipped");
}

void LocalAdService::FailPlaying(const LocalAd& ad) {
  auto shown = overlay_.ad.lock();
  // Ignores an ad that is not the one on the screen, and one whose end card is already up, so a
  // finished or skipped video cannot also fail.
  if (shown.get() != &ad || overlay_.finished) return;
  shown->ReportPlayError();
  // Checked again because the error listener may have disposed the ad or shown another.
  if (overlay_.ad.lock() == shown) EndCard("ad.playFailed");
}

// Setting finished stops the clock in Advance and turns the next press from a skip into a close,
// which the new button label tells the player.
void LocalAdService::EndCard(const char* statusKey) {
  // The video's end card waits for the player to close it.
  overlay_.finished = true;
  if (Text* s = overlay_.status.get()) s->SetText(UiText::Key(statusKey));
  if (Text* c = overlay_.countdown.get()) c->SetText("");
  if (Text* b = overlay_.buttonLabel.get()) b->SetText(UiText::Key("ui.close"));
}

// Does not touch the ad's phase; the callers set Done or Disposed beforehand. Clearing the overlay
// also drops its ad, which is how code running after a listener notices the change.
void LocalAdService::CloseOverlay() {
  if (GameObject* root = overlay_.root.get()) Destroy(root);
  overlay_ = {};
}

void LocalAdService::BuildOverlay(bool video) {
  Canvas* canvas = MakeCanvas(video ? "RewardVideoAd" : "SplashAd", 5000);
  Transform& root = canvas->transform();
  overlay_.root = &canvas->gameObject();
  MakeImage(root, "Sky", UiPlace::Fill(), kSky);
  Image* sun = MakeImage(root, "Moon", UiPlace::At({0.5f, 0.5f}, {-540.0f, -20.0f}, {150.0f, 150.0f}), kMoon);
  // Half of the 150 side, which rounds the square into a disc.
  sun->cornerRadius = 75.0f;
  overlay_.sun = sun;
  for (const float x : {0.22f, 0.78f}) {
    Image* hill = MakeImage(root, "Hill", UiPlace::At({x, 0.0f}, {0.0f, -130.0f}, {820.0f, 340.0f}), kHill);
    hill->cornerRadius = 170.0f;
  }
  MakeLabel(root, "Title", "Vellmora", UiPlace::At({0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 110.0f}), 86)->bold = true;
  MakeLabel(root, "Tagline", UiText::Key(video ? "ad.videoTagline" : "ad.splashTagline"),
            UiPlace::At({0.5f, 0.5f}, {0.0f, -30.0f}, {900.0f, 50.0f}), 34);
  Image* tag = MakePanel(root, "AdTag", UiPlace::At({0.0f, 1.0f}, {24.0f, -24.0f}, {84.0f, 40.0f}));
  MakeLabel(tag->transform(), "Label", UiText::Key("ad.label"), UiPlace::Fill(), 22);
  overlay_.countdown = MakeLabel(root, "Countdown", "", UiPlace::At({0.0f, 1.0f}, {130.0f, -24.0f}, {360.0f, 40.0f}),
                                 24, TextAlign::MiddleLeft);
  overlay_.status = MakeLabel(root, "Status", "", UiPlace::At({0.5f, 0.5f}, {0.0f, -100.0f}, {600.0f, 50.0f}), 32);
  overlay_.status->color = kGold;
  Image* track = MakeImage(root, "Progress", UiPlace::At({0.5f, 0.0f}, {0.0f, 24.0f}, {1180.0f, 10.0f}),
                           glm::vec4(1.0f, 1.0f, 1.0f, 0.2f));
  Image* fill = MakeImage(track->transform(), "Fill", UiPlace::Fill(), kGold);
  fill->fillMethod = FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);
  overlay_.progress = fill;
  Button* button = MakeButton(root, "AdButton", UiText::Key("ad.skip"),
                              UiPlace::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {150.0f, 56.0f}));
  // Mouse and touch presses end up in the same method as the keys, so both follow the same skip
  // and close rules.
  button->onClick.AddListener([this] { PressButton(); });
  // Kept so that EndCard can change the label from skip to close.
  overlay_.buttonLabel = button->GetComponentInChildren<Text>();
  // Fills in the starting state without waiting for the next frame: the countdown reads 4 for a
  // splash or 6 for a video, and the bar is empty.
  Advance(0.0f, false);
}

// An advertising service that is already installed wins; the local one is created only when the
// lookup finds none, so later calls return the same object.
AdService& Service() {
  Engine& eng = Engine::Get();
  if (AdService* s = eng.findService<AdService>()) return *s;
  AdService& installed = eng.installService<AdService>(std::make_unique<LocalAdService>());
  eng.service<ScreenCover>().SetQuestion(&AdOnScreen);  // the UI's shortcuts ask through it
  return installed;
}

}  // namespace engine::ads
