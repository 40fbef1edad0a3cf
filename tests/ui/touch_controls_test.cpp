// The on-screen stick and buttons: hidden on a desktop until a finger touches the screen, always there on a phone,
// and forced either way by the player's setting. Hidden, they neither draw nor take touches.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

using engine::InputScript;
using Mode = engine::TouchControlsMode;

class TouchControlsTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    use().SetTouchDevice(false);  // a desktop, whatever the machine running the tests is
    canvas = MakeCanvas();
    // Stick centre (140, 580) on screen; attack button centre (1180, 620).
    stick = engine::MakeJoystick(canvas->transform(), "Joystick", engine::UiPlace::At({0, 0}, {40, 40}, {200, 200}));
    attack =
        engine::MakeButton(canvas->transform(), "Attack", "攻击", engine::UiPlace::At({1, 0}, {-40, 40}, {120, 120}));
    attack->onPress.AddListener([this] { ++presses; });
    auto* controls = canvas->gameObject().AddComponent<engine::TouchControls>();
    controls->controls = {engine::Ref<engine::GameObject>(&stick->gameObject()),
                          engine::Ref<engine::GameObject>(&attack->gameObject())};
    controls->Apply();
  }
  engine::TouchUse& use() { return eng().service<engine::TouchUse>(); }
  bool Drawn() const {
    for (auto* root : {&stick->gameObject(), &attack->gameObject()})
      for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>())
        if (!g->isActiveAndEnabled()) return false;
    return true;
  }
  void Send(const SDL_Event& e) { engine::Input::Inject(e); }

  engine::Canvas* canvas = nullptr;
  engine::FixedJoystick* stick = nullptr;
  engine::Button* attack = nullptr;
  int presses = 0;
};

TEST_F(TouchControlsTest, OnADesktopTheFirstFingerShowsThemAndAlreadyMovesTheStick) {
  EXPECT_FALSE(Drawn());
  // The mouse is not a finger: a click where the button would be presses nothing and shows nothing.
  Send(InputScript::MakeMouseButton(true, {1180, 620}));
  Send(InputScript::MakeMouseButton(false, {1180, 620}));
  eng().RunFrame();
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(Drawn());

  Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 10, {140, 580}));
  Send(InputScript::MakeFinger(SDL_FINGERMOTION, 1, 10, {240, 580}));
  eng().RunFrame();
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(stick->held());
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  // Now the mouse reaches them too, as one more finger.
  Send(InputScript::MakeMouseButton(true, {1180, 620}));
  eng().RunFrame();
  EXPECT_EQ(presses, 1);
}

TEST_F(TouchControlsTest, TheSettingAndThePhoneDecide) {
  struct Case {
    Mode mode;
    bool phone, touched, shown;
  };
  const Case cases[] = {
      {Mode::Auto, false, false, false}, {Mode::Auto, false, true, true},    {Mode::Auto, true, false, true},
      {Mode::Shown, false, false, true}, {Mode::Hidden, false, true, false}, {Mode::Hidden, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " phone " << c.phone << " touched "
                                    << c.touched);
    TearDown();
    SetUp();
    presses = 0;
    use().SetMode(c.mode);
    use().SetTouchDevice(c.phone);
    if (c.touched) Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 10, {640, 100}));  // away from the controls
    eng().RunFrame();
    EXPECT_EQ(Drawn(), c.shown);
    // A finger on the button: unless the setting hides them, it brings them out and presses; hidden controls
    // take no touch, the finger falls through to whatever lies under them.
    Send(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 11, {1180, 620}));
    eng().RunFrame();
    EXPECT_EQ(presses, c.mode == Mode::Hidden ? 0 : 1);
    EXPECT_EQ(Drawn(), c.mode != Mode::Hidden);
  }
}

TEST_F(TouchControlsTest, HiddenTheStickStillFollowsTheKeys) {
  ASSERT_FALSE(Drawn());
  engine::InputAction* move = engine::Input::Action("Move");
  ASSERT_NE(move, nullptr) << "the bindings file defines walking";
  Send(InputScript::MakeKey(SDLK_d, true));
  eng().RunFrame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
}

}  // namespace
