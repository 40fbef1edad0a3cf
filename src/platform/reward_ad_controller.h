#pragma once
// RewardAdController (in the scenes with the HUD): the HUD's video button plays a reward video, and closing it
// revives the player whatever happened while it played. The free revive stays as it was. A video that cannot
// load is logged and told to the HUD, which tells the player and offers another way up.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/platform/ad_service.h"
#include "engine/object/task.h"

namespace engine {
class Button;
}
class DataSaveManager;
class DeathAtt;
class FormalCustomControllerWrapper;
class UIHpBar;

class RewardAdController : public engine::Component {
 public:
  /// The HUD's video button.
  engine::Ref<engine::Button> loadRewardVideoHorizontalButton;
  engine::Ref<DeathAtt> deathAtt;
  engine::Ref<DataSaveManager> dataSave;
  engine::Ref<UIHpBar> uIBar;
  /// The current reward video (none until the first load).
  std::shared_ptr<engine::ads::RewardVideoAd> rewardVideoAd;

  /// Initialises the ad platform if need be, replaces the reward video with a new one that starts loading, and
  /// schedules PlayRewardVideoAd one second later. `horizontal` does not change the request.
  engine::Task LoadRewardVideoAd(bool horizontal);
  /// Shows the current reward video; without one, logs that there is nothing to show.
  void PlayRewardVideoAd();

  const engine::OperationTable* Operations() const override;

 protected:
  /// The video button's only click handler becomes LoadRewardVideoAd(true).
  void OnStart() override;
  /// The video goes with the scene.
  void OnDestroy() override;

 private:
  /// The player stands up again: alive, the death record saved, the HUD's panels free to open.
  void Revive();
  std::shared_ptr<FormalCustomControllerWrapper> controller_;
  /// The button's one click handler; it goes with this component.
  engine::Subscription click_;
};
