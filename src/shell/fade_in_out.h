#pragma once
// FadeInOut (on a full-screen raw image): fades a scene in from black, and out again on request.
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class RawImage;
}

class FadeInOut : public engine::Component {
 public:
  float fadeSpeed = 1.5f;
  /// The fade-in is running.
  bool sceneStarting = true;
  /// Its own raw image.
  engine::Ref<engine::RawImage> backImage;
  /// What EndScene loads once the screen is black. The scene data names it; the default names no scene of
  /// this game, so an unset one logs the failed load once and the screen stays black.
  std::string nextScene = "另一个场景";

  /// Starts the fade to black, which then runs on each frame; at alpha 0.95 loads `nextScene` (asked once).
  void EndScene();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void Update() override;

 private:
  void StepOut();
  bool ending_ = false;
  bool loadRequested_ = false;
};
