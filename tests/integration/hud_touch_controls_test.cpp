// The run's HUD on a desktop: the stick and the attack, skill and back-jump buttons stay hidden (their keys still
// press them) until the player forces them on in the settings or touches the screen.
#include <gtest/gtest.h>
#include <SDL.h>

#include <string>

#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/settings/settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "player/player_input_handler.h"
#include "shell/settings_menu.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

// The hub's E button for the characters lies among the scene's own buttons.
constexpr const char* kControls[] = {"Joystick", "AttackButton", "SkillButton", "BackJumpButton",
                                     "SceneButtons/InteractButton"};

// Runs the HUD as on a machine without a touch screen and counts how many of the listed controls
// really draw. The tests change what decides this, by a setting, an injected touch or the settings
// menu's button, and count again: 0 when hidden, 5 when shown. The HUD pointer belongs to the
// loaded scene, so it has to be fetched again after another scene is loaded.
class HudTouchControlsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the scene loads, so that the HUD starts as on a desktop whatever the test machine
    // has.
    eng().service<engine::TouchUse>().SetTouchDevice(false);
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrames(3);
    bar = engine::FindObjectOfType<UIHpBar>();
    ASSERT_NE(bar, nullptr);
  }
  // How many of the controls draw (those the scene has).
  int Drawn() const {
    int n = 0;
    for (const char* name : kControls) {
      engine::Transform* t = bar->transform().Find(std::string("SafeArea/") + name);
      if (!t) continue;
      bool any = false;
      // A control counts once however many graphics it has, and an active object whose graphics
      // are switched off counts as hidden.
      for (engine::Graphic* g : t->gameObject().GetComponentsInChildren<engine::Graphic>())
        any = any || g->isActiveAndEnabled();
      n += any ? 1 : 0;
    }
    return n;
  }
  void Key(SDL_Keycode key, bool down) { engine::Input::Inject(engine::InputScript::MakeKey(key, down)); }

  UIHpBar* bar = nullptr;
};

TEST_F(HudTouchControlsTest, HiddenOnADesktopTheirKeysStillWork) {
  // Controls missing from the scene would give 0 as well; the count of 5 in the next test shows
  // that all of them are there.
  EXPECT_EQ(Drawn(), 0);
  auto* input = engine::FindObjectOfType<PlayerInputHandler>();
  ASSERT_NE(input, nullptr);
  Key(SDLK_j, true);
  eng().RunFrame();
  // Read while the key is still held; the release is sent afterwards and must clear the input
  // again.
  EXPECT_TRUE(input->AttackInputs[primary]) << "J presses the hidden attack button";
  Key(SDLK_j, false);
  eng().RunFrame();
  EXPECT_FALSE(input->AttackInputs[primary]);
}

TEST_F(HudTouchControlsTest, TheSettingForcesThemAndATouchBringsThemOutForTheNextScenesToo) {
  auto& settings = eng().service<engine::SettingsService>();
  ASSERT_TRUE(settings.Change([](engine::Settings& s) { s.touchControls = engine::TouchControlsMode::Shown; }));
  // Counted without running a frame, so a changed setting has to reach the HUD at once.
  EXPECT_EQ(Drawn(), 5);
  // Back in the automatic mode with no touch so far, the controls hide again.
  ASSERT_TRUE(settings.Change([](engine::Settings& s) { s.touchControls = engine::TouchControlsMode::Auto; }));
  EXPECT_EQ(Drawn(), 0);

  // The finger goes down and up before the frame runs, so the controls must stay out after the
  // touch has ended.
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERDOWN, 1, 1, {640.0f, 360.0f}));
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERUP, 1, 1, {640.0f, 360.0f}));
  eng().RunFrame();
  EXPECT_EQ(Drawn(), 5);
  ASSERT_TRUE(eng().LoadSceneNow("Loop"));
  eng().RunFrames(3);
  // The old pointer belonged to the hub's HUD; Drawn needs the one of the new scene.
  bar = engine::FindObjectOfType<UIHpBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Drawn(), 5) << "the dungeon's HUD (with the interact button for its chests) remembers the touch";
}

TEST_F(HudTouchControlsTest, TheSettingsButtonGoesRoundAutoOnOffAndTheFileKeepsIt) {
  bar->settingsMenu->SetActive(true);
  auto* menu = bar->settingsMenu->GetComponent<SettingsMenu>();
  ASSERT_NE(menu, nullptr);
  menu->Refresh();
  EXPECT_EQ(menu->touchControlsValue->text(), "自动");
  const struct {
    const char* label;
    const char* inFile;
    int drawn;
  } steps[] = {{"显示", "\"touchControls\": \"on\"", 5},
               {"隐藏", "\"touchControls\": \"off\"", 0},
               {"自动", "\"touchControls\": \"auto\"", 0}};
  // The order matters, as each call moves on from the mode the last one left: automatic, on, off,
  // automatic.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    menu->CycleTouchControls();
    EXPECT_EQ(menu->touchControlsValue->text(), step.label);
    const auto file = engine::files::ReadText(engine::files::DataPath("settings.json"));
    ASSERT_TRUE(file.has_value());
    // Looks for the exact text, including the space after the colon, so the file's formatting
    // counts too.
    EXPECT_NE(file->find(step.inFile), std::string::npos) << *file;
    // The last step expects 0 because this test never touches the screen, so automatic still means
    // hidden.
    EXPECT_EQ(Drawn(), step.drawn);
  }
}

}  // namespace
