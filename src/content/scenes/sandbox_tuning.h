#pragma once
// The sandbox's tuning file ("data/sandbox_tuning.json"); the colours as the file writes them ("#rrggbb").
#include <string>

struct SandboxTuning {
  float walkSpeed = 4.0f;
  std::string ambient = "#5c6486";
  std::string torchColor = "#ffb060";
  float torchRadius = 5.0f;
  float torchIntensity = 1.0f;
  float torchFlicker = 0.08f;
  float splatVolume = 0.5f;

  template <class V>
  void Fields(V& v) {
    v("walkSpeed", walkSpeed);
    v("ambient", ambient);
    v("torchColor", torchColor);
    v("torchRadius", torchRadius);
    v("torchIntensity", torchIntensity);
    v("torchFlicker", torchFlicker);
    v("splatVolume", splatVolume);
  }
};
