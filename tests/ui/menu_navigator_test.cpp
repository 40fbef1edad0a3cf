// Keys and the game pad reach every control of a menu: the focus moves, shows, presses buttons and moves sliders.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/menu_navigator.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

using engine::UiPlace;

// Drives a menu by keys and pad buttons and checks which control has the focus, what gets pressed
// and where the slider goes. The set-up builds a panel with a button, a setting slider, a display
// bar and a second button from top to bottom, and makes it the navigator's only group. Taps pass
// through the engine's input and need frames to take effect, while the table test calls the
// navigator directly.
class Navigator : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    panel = engine::MakePanel(canvas->transform(), "Panel", UiPlace::At({0.5f, 0.5f}, {0, 0}, {400, 400}));
    first = engine::MakeButton(panel->transform(), "First", "一", UiPlace::At({0.5f, 0.5f}, {0, 120}, {200, 60}));
    volume = engine::MakeSlider(panel->transform(), "Volume", UiPlace::At({0.5f, 0.5f}, {0, 40}, {200, 30}),
                                {0.4f, 0.7f, 0.9f, 1.0f});
    // This flag sets the volume slider apart from the display bar made below, which the focus has
    // to pass over.
    volume->interactable = true;
    // Set before the listener is added, so that `reported` holds only the moves a test makes.
    volume->SetValue(0.5f);
    volume->onValueChanged.push_back([this](float v) { reported.push_back(v); });
    shown = engine::MakeSlider(panel->transform(), "Bar", UiPlace::At({0.5f, 0.5f}, {0, 0}, {200, 20}), {1, 0, 0, 1});
    last = engine::MakeButton(panel->transform(), "Last", "二", UiPlace::At({0.5f, 0.5f}, {0, -80}, {200, 60}));
    first->onClick.AddListener([this] { ++firstClicks; });
    last->onClick.AddListener([this] { ++lastClicks; });
    navigator = canvas->gameObject().AddComponent<engine::MenuNavigator>();
    navigator->groups = {&panel->gameObject()};
  }
  // Press and release get a frame each, so the key is seen to go up and the same key tapped again
  // counts as a new press.
  void Tap(SDL_Keycode key) {
    engine::Input::Inject(engine::InputScript::MakeKey(key, true));
    eng().RunFrame();
    engine::Input::Inject(engine::InputScript::MakeKey(key, false));
    eng().RunFrame();
  }
  void Pad(int button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    engine::Input::Inject(e);
    eng().RunFrame();
    e.type = SDL_CONTROLLERBUTTONUP;
    engine::Input::Inject(e);
    eng().RunFrame();
  }
  // The focus shows as a wider border on the control's own image, so c must be on an object that
  // has an Image.
  float Border(engine::Component* c) { return c->GetComponent<engine::Image>()->borderWidth; }

  engine::Canvas* canvas = nullptr;
  engine::Image* panel = nullptr;
  engine::Button *first = nullptr, *last = nullptr;
  engine::Slider *volume = nullptr, *shown = nullptr;
  engine::MenuNavigator* navigator = nullptr;
  std::vector<float> reported;
  int firstClicks = 0, lastClicks = 0;
};

TEST_F(Navigator, TheFocusWalksButtonsAndSettingSlidersButNotDisplayBars) {
  const auto controls = navigator->Candidates();
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0], first);
  EXPECT_EQ(controls[1], volume);
  EXPECT_EQ(controls[2], last);

  // The resting width is read before the first push, because the focus changes it.
  const float plain = Border(first);
  Tap(SDLK_DOWN);  // the first push only shows the focus
  EXPECT_EQ(navigator->focused(), first);
  EXPECT_GT(Border(first), plain);
  EXPECT_EQ(first->GetComponent<engine::Image>()->borderColor, navigator->focusColor);
  Tap(SDLK_DOWN);
  EXPECT_EQ(navigator->focused(), volume);
  EXPECT_EQ(Border(first), plain) << "the old focus loses its outline";
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(navigator->focused(), last);
  Tap(SDLK_DOWN);
  EXPECT_EQ(navigator->focused(), first) << "wraps around";
  Tap(SDLK_UP);
  EXPECT_EQ(navigator->focused(), last);
}

TEST_F(Navigator, SubmitPressesTheFocusedButtonAndSidewaysMovesAFocusedSlider) {
  Tap(SDLK_DOWN);
  Tap(SDLK_RETURN);
  EXPECT_EQ(firstClicks, 1);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(firstClicks, 2);

  // From 0.5, one step of 0.1 by key and one by pad lead to 0.3, with one report for each.
  Tap(SDLK_DOWN);
  Tap(SDLK_LEFT);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(navigator->focused(), volume) << "sideways on a slider moves the slider, not the focus";
  EXPECT_NEAR(volume->value(), 0.3f, 1e-5f);
  ASSERT_EQ(reported.size(), 2u);
  // Seven steps of 0.1 lead from 0.3 to 1.0 and the eighth changes nothing, so the reports grow
  // from 2 to 2 + 7 = 9.
  for (int i = 0; i < 8; ++i) Tap(SDLK_RIGHT);
  EXPECT_FLOAT_EQ(volume->value(), 1.0f);
  EXPECT_EQ(reported.size(), 9u) << "no report once the end is reached";
  Tap(SDLK_RETURN);
  EXPECT_EQ(firstClicks + lastClicks, 2) << "submit on a slider presses nothing";
}

TEST_F(Navigator, AClosedPanelTakesItsFocusAlongAndTheNextGroupServes) {
  engine::Image* other = engine::MakePanel(canvas->transform(), "Other", UiPlace::At({0.5f, 0.5f}, {0, 0}, {300, 200}));
  engine::Button* only =
      engine::MakeButton(other->transform(), "Only", "三", UiPlace::At({0.5f, 0.5f}, {0, 0}, {200, 60}));
  navigator->groups.emplace_back(&other->gameObject());
  Tap(SDLK_DOWN);
  ASSERT_EQ(navigator->focused(), first);
  const float plain = Border(only);
  panel->gameObject().SetActive(false);
  // The focus of a closed panel is dropped when a frame runs; the next push then starts afresh in
  // the group that is still active.
  eng().RunFrame();
  EXPECT_EQ(navigator->focused(), nullptr);
  Tap(SDLK_DOWN);
  EXPECT_EQ(navigator->focused(), only);
  EXPECT_GT(Border(only), plain);
}

TEST_F(Navigator, ATableMovesByRowsAndColumnsAndAListStillWraps) {
  // Two columns of two beside a wide button; the list order runs row by row.
  panel->gameObject().SetActive(false);
  engine::Image* table = engine::MakePanel(canvas->transform(), "Table", UiPlace::At({0.5f, 0.5f}, {0, 0}, {600, 400}));
  const auto cell = [&](const char* name, glm::vec2 at) {
    return engine::MakeButton(table->transform(), name, name, UiPlace::At({0.5f, 0.5f}, at, {120, 40}));
  };
  // Made before the cells, so it comes ahead of A1 in the list, which the last push relies on. Its
  // centre is at y = 20, 20 units from A1's and 24 from A2's, and a push to the right lands on A1,
  // the nearer one.
  engine::Button* wide =
      engine::MakeButton(table->transform(), "Wide", "W", UiPlace::At({0.5f, 0.5f}, {-220, 20}, {100, 120}));
  engine::Button* a1 = cell("A1", {0, 40});
  engine::Button* b1 = cell("B1", {160, 40});
  engine::Button* a2 = cell("A2", {0, -4});
  engine::Button* b2 = cell("B2", {160, -4});
  navigator->groups = {&table->gameObject()};
  navigator->Focus(a1);
  struct Step {
    glm::vec2 push;
    engine::Button* to;
  } steps[] = {{{1, 0}, b1},  {{0, -1}, b2}, {{-1, 0}, a2}, {{-1, 0}, wide}, {{1, 0}, a1},
               {{0, -1}, a2}, {{0, 1}, a1},  {{0, 1}, wide} /* nothing above: one back through the list */};
  // Each step starts where the one before it ended, so their order matters. Navigate moves the
  // focus at once, without a frame, and +y is up.
  for (const Step& s : steps) {
    navigator->Navigate(s.push);
    EXPECT_EQ(navigator->focused(), s.to) << s.push.x << "," << s.push.y << " gave "
                                          << (navigator->focused() ? navigator->focused()->gameObject().name() : "");
  }
}

}  // namespace
