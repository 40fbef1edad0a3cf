// The black overlay's fades: exponential, so they take about as long at any frame rate, and a raw-image fade-in
// that disables its image when done.
#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/object/scene.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "shell/fade.h"
#include "shell/fade_in_out.h"
#include "support/engine_fixture.h"

namespace {

class FadeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneRegistry::Register("AfterTheFade", [](engine::Scene&) {});
  }
};

TEST_F(FadeTest, AFadeToBlackTakesAboutTwoSecondsAtAnyFrameRate) {
  for (const float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    glm::vec4 colour = fade::Clear();
    int frames = 0;
    while (colour.a < fade::kOpaque && frames < 10000) {
      colour = fade::Step(colour, fade::Black(), 1.5f, 1.0f / fps);
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) / fps, 2.0f, 0.1f);
  }
  // A frame long enough to cover the whole way lands on the target, never past it.
  EXPECT_EQ(fade::Step(fade::Clear(), fade::Black(), 1.5f, 5.0f), fade::Black());
  EXPECT_EQ(fade::Step(fade::Black(), fade::Clear(), 1.5f, 0.0f), fade::Black());
}

TEST_F(FadeTest, TheRawImageFadeInEndsClearAndDisabledAndTheFadeOutLoadsItsSceneOnce) {
  engine::GameObject* go = engine::CreateGameObject("Fade");
  go->AddComponent<engine::RectTransform>();
  auto* image = go->AddComponent<engine::RawImage>();
  image->color = fade::Black();
  auto* fader = go->AddComponent<FadeInOut>();
  eng().RunFrames(60);
  EXPECT_TRUE(fader->sceneStarting);
  EXPECT_TRUE(image->enabled());
  eng().RunFrames(150);
  EXPECT_FALSE(fader->sceneStarting);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->color, fade::Clear());

  fader->nextScene = "AfterTheFade";
  fader->EndScene();  // one press: the fade goes on by itself
  int frames = 0;
  while (eng().activeSceneName() != "AfterTheFade" && frames++ < 300) eng().RunFrame();
  EXPECT_EQ(eng().activeSceneName(), "AfterTheFade");
  EXPECT_NEAR(frames, 120, 10);
}

}  // namespace
