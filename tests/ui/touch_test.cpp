// Multi-touch: each finger goes to the element it went down on, so the stick and a button work at once.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/object/engine.h"
#include "engine/ui/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

using engine::InputScript;

class Touch : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // Stick: 200 units in the lower-left corner, centre (140, 580) on screen, radius 100.
    stick = engine::MakeJoystick(canvas->transform(), "Joystick", engine::UiPlace::At({0, 0}, {40, 40}, {200, 200}));
    // Attack: 120 units in the lower-right corner, centre (1180, 620).
    attack =
        engine::MakeButton(canvas->transform(), "Attack", "攻击", engine::UiPlace::At({1, 0}, {-40, 40}, {120, 120}));
    attack->onPress.AddListener([this] { ++presses; });
    attack->onRelease.AddListener([this] { ++releases; });
    attack->onClick.AddListener([this] { ++clicks; });
  }
  void Send(const SDL_Event& e) { engine::Input::Inject(e); }
  void Frame() { eng().RunFrame(); }

  engine::Canvas* canvas = nullptr;
  engine::FixedJoystick* stick = nullptr;
  engine::Button* attack = nullptr;
  int presses = 0, releases = 0, clicks = 0;
};

TEST_F(Touch, OneFingerOnTheStickAndAnotherOnTheButtonWorkTogether) {
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 10, {140, 580}));
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 10, {240, 580}));  // full right
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);

  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 11, {1180, 620}));
  Frame();
  EXPECT_TRUE(attack->pressed());
  EXPECT_EQ(presses, 1);

  // The stick finger moves while the button is held; the button finger wanders but stays on the button.
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 10, {140, 530}));  // half up
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 11, {1200, 600}));
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-6);
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-6);
  EXPECT_TRUE(attack->pressed());

  // Dragging the stick finger over the button does not touch the button: it belongs to the stick.
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 10, {1180, 620}));
  Send(InputScript::MakeFinger(SDL_FINGERUP, 1, 11, {1200, 600}));
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(stick->Horizontal(), 0.99f);  // still held, pulled far right and a little down

  Send(InputScript::MakeFinger(SDL_FINGERUP, 1, 10, {1180, 620}));
  Frame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(releases, 1);  // the stick finger's up never reached the button
}

TEST_F(Touch, SameFingerIdOnAnotherTouchDeviceIsAnotherFinger) {
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 0, {140, 580}));
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 2, 0, {1180, 620}));
  Frame();
  EXPECT_TRUE(stick->held());
  EXPECT_TRUE(attack->pressed());
}

TEST_F(Touch, TheMouseIsOneMoreFingerAndTouchMadeMouseEventsAreIgnored) {
  SDL_Event fake = InputScript::MakeMouseButton(true, {1180, 620});
  fake.button.which = SDL_TOUCH_MOUSEID;  // what SDL sends on top of a finger
  Send(fake);
  Frame();
  EXPECT_EQ(presses, 0);

  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 3, {140, 580}));
  Send(InputScript::MakeMouseButton(true, {1180, 620}));
  Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(stick->held());
  Send(InputScript::MakeMouseMotion({1300, 100}));
  Send(InputScript::MakeMouseButton(false, {1300, 100}));
  Frame();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 0);  // let go away from the button
  EXPECT_TRUE(stick->held());
}

TEST_F(Touch, APanelInFrontBlocksWhatIsBehindItAndTheTopCanvasGoesFirst) {
  engine::Canvas* menu = MakeCanvas(10, "Menu");
  auto* cover = engine::MakePanel(menu->transform(), "Cover", engine::UiPlace::At({1, 0}, {0, 0}, {400, 300}));
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 1, {1180, 620}));
  Frame();
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(engine::Engine::Get().service<engine::UiPointers>().router().HeldBy({1, 1}) == nullptr);

  Send(InputScript::MakeFinger(SDL_FINGERUP, 1, 1, {1180, 620}));
  cover->raycastTarget = false;  // a decoration that lets touches through
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 2, {1180, 620}));
  Frame();
  EXPECT_EQ(presses, 1);
}

TEST_F(Touch, ATouchOnALabelInsideAButtonPressesTheButton) {
  // The label child covers the button; touches on it go to the nearest handler up the tree.
  auto* label = attack->transform().Find("Label")->gameObject().GetComponent<engine::Graphic>();
  label->raycastTarget = true;
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 4, {1180, 620}));
  Frame();
  EXPECT_EQ(presses, 1);
}

TEST_F(Touch, AnInteractableSliderFollowsTheFingerAndReportsChanges) {
  // 400 units wide in the top middle: screen x 440..840.
  engine::Slider* volume = engine::MakeSlider(canvas->transform(), "Volume",
                                              engine::UiPlace::At({0.5f, 1}, {0, -100}, {400, 40}), {0, 1, 0, 1});
  volume->SetMaxValue(10);
  volume->interactable = true;
  volume->wholeNumbers = true;
  std::vector<float> heard;
  volume->onValueChanged.push_back([&](float v) { heard.push_back(v); });
  const float y = 100 + 20;
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 5, {540, y}));     // a quarter: 2.5 rounds to 3
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 5, {545, y}));   // 2.625: still 3, no news
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 5, {2000, y}));  // past the end: the maximum
  Frame();
  EXPECT_EQ(heard, (std::vector<float>{3, 10}));
  EXPECT_FLOAT_EQ(volume->fillImage()->fillAmount(), 1.0f);

  // A HUD bar: touches change nothing and go to a handler of the game's own on the bar.
  volume->interactable = false;
  auto* own = volume->gameObject().AddComponent<engine::Button>();
  int ownPresses = 0;
  own->onPress.AddListener([&] { ++ownPresses; });
  Send(InputScript::MakeFinger(SDL_FINGERUP, 1, 5, {2000, y}));
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 6, {440, y}));
  Frame();
  EXPECT_FLOAT_EQ(volume->value(), 10);
  EXPECT_EQ(ownPresses, 1);
}

TEST_F(Touch, ASceneChangeLetsGoOfEveryHeldFinger) {
  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 1, {1180, 620}));
  Frame();
  ASSERT_EQ(presses, 1);
  engine::Input::service().SceneUnloaded();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(engine::Engine::Get().service<engine::UiPointers>().router().heldCount(), 0u);
}

}  // namespace
