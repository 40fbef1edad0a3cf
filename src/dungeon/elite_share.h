#pragma once
// EliteShare: how many of a floor's room enemies are elites. None before `fromFloor`; from there a share that
// grows gently with depth up to a cap ("data/dungeon/elites.json").
#include <memory>

struct EliteShare {
  /// The first floor value with elites.
  float fromFloor = 3.0f;
  /// The share (0 to 1) on `fromFloor`, what each floor deeper adds, and the most it reaches.
  float share = 0.0f;
  float perFloor = 0.0f;
  float maxShare = 0.0f;

  /// The chance that an enemy placed on `floor` is an elite: 0 before `fromFloor`, then share + perFloor ×
  /// (floor − fromFloor) held within [0, maxShare].
  float At(float floor) const;

  template <class V>
  void Fields(V& v) {
    v("fromFloor", fromFloor);
    v("share", share);
    v("perFloor", perFloor);
    v("maxShare", maxShare);
  }

  /// The shipped rule, read once by the engine's assets (it lives as long as the engine); a missing or broken file
  /// is logged and means no elites.
  static std::shared_ptr<const EliteShare> Shipped();
};
