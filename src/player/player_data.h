#pragma once
// PlayerData: the player's tuning, read from assets/data/player/PlayerData.json.
#include <memory>

/// Only backJumpTime is read by the states; the rest is carried in the asset for the designers.
struct PlayerData {
  float movementVelocity = 2;
  float backJumpVelocity = 5;
  float backJumpTime = 1;  ///< seconds a back jump lasts
  float airVelocity = 1;
  float dashCoolDown = 0.5f;
  float maxHoldTime = 1;
  float DashMp = 1;
  float hlodTimeScale = 0.25f;
  float dashTime = 0.2f;
  float dashVelocity = 30;

  template <class V>
  void Fields(V& v) {
    v("movementVelocity", movementVelocity);
    v("backJumpVelocity", backJumpVelocity);
    v("backJumpTime", backJumpTime);
    v("airVelocity", airVelocity);
    v("dashCoolDown", dashCoolDown);
    v("maxHoldTime", maxHoldTime);
    v("DashMp", DashMp);
    v("hlodTimeScale", hlodTimeScale);
    v("dashTime", dashTime);
    v("dashVelocity", dashVelocity);
  }

  /// The game's asset, loaded once by the engine's assets and shared; a missing or bad file is logged and the
  /// defaults are used.
  static std::shared_ptr<const PlayerData> Load();
};
