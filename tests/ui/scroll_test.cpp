// Scrolling a long text: drags, the ends, the wheel, flicks, and the mask that hides what is scrolled away.
#include "engine/ui/scroll_view.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

using engine::InputScript;

class Scrolling : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Screen::SetSize(2560, 1440);  // scale 2: screen pixels are twice the canvas units
    canvas = MakeCanvas();
    // Viewport 400 x 300 units in the centre: screen x 880..1680, y 420..1020.
    engine::Image* frame =
        engine::MakePanel(canvas->transform(), "Privacy", engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {400, 300}));
    view = frame->gameObject().AddComponent<engine::ScrollView>();
    engine::GameObject* content =
        engine::MakeElement(frame->transform(), "Text", engine::UiPlace::At({0, 1}, {0, 0}, {400, 1000}));
    view->SetContent(content->GetComponent<engine::RectTransform>());
    content->GetComponent<engine::RectTransform>()->sizeDelta = {0, 1000};
    // The agree button sits at the end of the text, out of sight until scrolled to.
    agree =
        engine::MakeButton(content->transform(), "Agree", "同意", engine::UiPlace::At({0.5f, 0}, {0, 20}, {160, 60}));
    agree->onClick.AddListener([this] { ++agreed; });
  }
  void Finger(Uint32 type, glm::vec2 p) { engine::Input::Inject(InputScript::MakeFinger(type, 1, 1, p)); }
  engine::Canvas* canvas = nullptr;
  engine::ScrollView* view = nullptr;
  engine::Button* agree = nullptr;
  int agreed = 0;
};

TEST_F(Scrolling, DraggingUpScrollsTheContentWithinItsEnds) {
  EXPECT_FLOAT_EQ(view->maxScroll(), 700);
  Finger(SDL_FINGERDOWN, {1280, 900});
  Finger(SDL_FINGERMOTION, {1280, 500});  // 400 pixels = 200 units up
  eng().RunFrame();
  EXPECT_FLOAT_EQ(view->scroll(), 200);
  Finger(SDL_FINGERMOTION, {1280, -2000});
  eng().RunFrame();
  EXPECT_FLOAT_EQ(view->scroll(), 700);
  EXPECT_TRUE(view->atEnd());
  Finger(SDL_FINGERMOTION, {1280, 4000});
  eng().RunFrame();
  EXPECT_FLOAT_EQ(view->scroll(), 0);
  EXPECT_FLOAT_EQ(view->normalizedPosition(), 0);
}

TEST_F(Scrolling, WhatIsScrolledOutOfTheViewportCannotBeTouched) {
  // The button's place on screen is below the viewport until scrolled: a tap there misses it.
  const glm::vec4 r = canvas->ScreenRectOf(*agree->GetComponent<engine::RectTransform>());
  const glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
  ASSERT_GT(centre.y, 1020);
  Finger(SDL_FINGERDOWN, centre);
  Finger(SDL_FINGERUP, centre);
  eng().RunFrame();
  EXPECT_EQ(agreed, 0);

  view->SetScroll(view->maxScroll());
  const glm::vec4 r2 = canvas->ScreenRectOf(*agree->GetComponent<engine::RectTransform>());
  const glm::vec2 c2(r2.x + r2.z / 2, r2.y + r2.w / 2);
  Finger(SDL_FINGERDOWN, c2);
  Finger(SDL_FINGERUP, c2);
  eng().RunFrame();
  EXPECT_EQ(agreed, 1);
}

TEST_F(Scrolling, TheWheelScrollsTheViewUnderTheMouse) {
  engine::Input::Inject(InputScript::MakeMouseMotion({1280, 700}));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;  // towards the user: the text moves up
  engine::Input::Inject(wheel);
  eng().RunFrame();
  EXPECT_FLOAT_EQ(view->scroll(), 2 * view->wheelStep);

  engine::Input::Inject(InputScript::MakeMouseMotion({100, 100}));  // away from the view: nothing
  engine::Input::Inject(wheel);
  eng().RunFrame();
  EXPECT_FLOAT_EQ(view->scroll(), 2 * view->wheelStep);
}

TEST_F(Scrolling, AFlickKeepsGlidingAndSlowsDown) {
  Finger(SDL_FINGERDOWN, {1280, 900});
  eng().RunFrame();
  Finger(SDL_FINGERMOTION, {1280, 860});  // 20 units in one 60 fps frame: 1200 units per second
  eng().RunFrame();
  Finger(SDL_FINGERUP, {1280, 860});
  eng().RunFrame();
  const float released = view->scroll();
  eng().RunFrames(10);
  const float later = view->scroll();
  EXPECT_GT(later, released + 20);
  eng().RunFrames(10);
  EXPECT_LT(view->scroll() - later, later - released);  // slower in the second stretch
  eng().RunFrames(600);
  const float rest = view->scroll();
  eng().RunFrames(5);
  EXPECT_FLOAT_EQ(view->scroll(), rest);
}

}  // namespace
