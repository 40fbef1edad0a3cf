#pragma once
// SplashAdBootstrap (in "show"): initialises the advertising platform and shows the splash ad over the start
// screen. The black cover stays until the player skips the splash or its time is over.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/platform/ad_service.h"
#include "engine/object/task.h"

class FormalCustomControllerWrapper;

class SplashAdBootstrap : public engine::Component {
 public:
  /// A black cover over the start screen while the splash runs.
  engine::Ref<engine::GameObject> blackBack;
  /// The current splash ad (none until the first load).
  std::shared_ptr<engine::ads::SplashAd> splashAd;

  /// Waits for the platform's initialisation, replaces the splash ad with a new one that starts loading, and
  /// schedules PlaySplashAd one second later. `isHorizontal` does not change the request.
  engine::Task LoadSplashAd(bool isHorizontal);
  /// Shows the current splash ad; without one, logs that there is nothing to show.
  void PlaySplashAd();

  const engine::OperationTable* Operations() const override;

 protected:
  /// Initialises the advertising platform with the game's configuration and privacy answers.
  void OnCreate() override;
  /// Asks for the platform's permissions, then loads the splash.
  void OnStart() override;
  /// The ad goes with the scene.
  void OnDestroy() override;

 private:
  std::shared_ptr<FormalCustomControllerWrapper> controller_;
};
