/*
 * Steps a raw image's colour toward clear when the scene starts and toward black once EndScene is
 * called. A request to end takes over from a fade-in still running, because Update checks ending_
 * first. With no raw image, neither fade moves and no load is requested.
 */
#include "shell/fade_in_out.h"

#include "engine/object/api.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "shell/fade.h"

void FadeInOut::OnStart() {
  backImage = GetComponent<engine::RawImage>();
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->Stretch();
}

void FadeInOut::Update() {
  if (ending_) {
    StepOut();
    return;
  }
  engine::RawImage* image = backImage.get();
  if (!sceneStarting || !image) return;
  image->SetEnabled(true);
  image->color = fade::Step(image->color, fade::Clear(), fadeSpeed, engine::Time::deltaTime());
  if (image->color.a > fade::kClear) return;
  image->color = fade::Clear();
  image->SetEnabled(false);
  sceneStarting = false;
}

void FadeInOut::EndScene() {
  if (ending_) return;
  ending_ = true;
  StepOut();
}

void FadeInOut::StepOut() {
  engine::RawImage* image = backImage.get();
  if (!image) return;
  image->SetEnabled(true);
  image->color = fade::Step(image->color, fade::Black(), fadeSpeed, engine::Time::deltaTime());
  // Update keeps calling this after the threshold is reached, so the flag stops a second request
  // before the scene goes.
  if (image->color.a >= fade::kOpaque && !loadRequested_) {
    loadRequested_ = true;
    engine::Engine::Get().LoadScene(nextScene);
  }
}

const engine::OperationTable* FadeInOut::Operations() const {
  static const auto table =
      engine::OperationTable(engine::Component::Operations()).Add("EndScene", &FadeInOut::EndScene);
  return &table;
}
