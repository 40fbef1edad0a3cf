// The settings screen played with the keyboard alone: from the pause menu to a quieter music loop and a moved
// attack key, both kept in the settings file and neither in a save file.
#include <gtest/gtest.h>
#include <SDL_keycode.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/menu_navigator.h"
#include "engine/ui/text.h"
#include "shell/settings_menu.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

class SettingsScreenTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Canvas::SetUserScale(1.0f);
    EngineTest::TearDown();
  }
  void Key(SDL_Keycode key, bool down) { engine::Input::Inject(engine::InputScript::MakeKey(key, down)); }
  void Tap(SDL_Keycode key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Key(key, true);
      eng().RunFrame();
      Key(key, false);
      eng().RunFrame();
    }
  }
  std::string Focused() {
    engine::Component* c = engine::FindObjectOfType<engine::MenuNavigator>()->focused();
    return c ? c->gameObject().name() : std::string();
  }
};

TEST_F(SettingsScreenTest, KeysAloneReachTheSettingsChangeThemAndTheFileKeepsThem) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(30);
  UIHpBar* bar = engine::FindObjectOfType<UIHpBar>();
  ASSERT_NE(bar, nullptr);

  Tap(SDLK_ESCAPE);
  ASSERT_TRUE(bar->MenuImage->activeSelf());
  Tap(SDLK_DOWN, 4);  // shows the focus on the first entry, then three on
  EXPECT_EQ(Focused(), "Settings");
  Tap(SDLK_RETURN);
  ASSERT_TRUE(bar->settingsMenu->activeSelf());
  EXPECT_FALSE(bar->MenuImage->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  Tap(SDLK_DOWN);
  EXPECT_EQ(Focused(), "MusicVolume");
  Tap(SDLK_LEFT, 2);
  const float music = engine::Settings{}.musicVolume - 0.2f;
  EXPECT_NEAR(engine::Engine::Get().service<engine::Audio>().busVolume(engine::AudioBus::Music), music, 1e-5f);

  Tap(SDLK_DOWN, 7);  // past the touch-controls switch too
  EXPECT_EQ(Focused(), "KeyPrimaryAttack");
  Tap(SDLK_RETURN);  // waits for the new key
  Tap(SDLK_f);
  SettingsMenu* menu = bar->settingsMenu->GetComponent<SettingsMenu>();
  EXPECT_EQ(menu->rows.front().keyLabel->text(), "F");

  const auto saved = engine::SettingsFromJson(*engine::files::ReadText(engine::files::DataPath("settings.json")));
  ASSERT_TRUE(saved);
  EXPECT_NEAR(saved->musicVolume, music, 1e-5f);
  EXPECT_EQ(saved->keys.at("PrimaryAttack"), SDLK_f);
  for (const char* save :
       {"playerData.json", "playerFloorData.json", "playerDeathData.json", "playerPrivacyData.json"}) {
    const std::string path = engine::files::DataPath(save);
    if (!engine::files::Exists(path)) continue;
    EXPECT_EQ(engine::files::ReadText(path)->find("musicVolume"), std::string::npos) << save;
  }

  Tap(SDLK_ESCAPE);  // back to the game
  EXPECT_FALSE(bar->settingsMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Key(SDLK_f, true);
  eng().RunFrame();
  EXPECT_TRUE(engine::Input::Action("PrimaryAttack")->isPressed());
  Key(SDLK_f, false);
  eng().RunFrame();
}

}  // namespace
