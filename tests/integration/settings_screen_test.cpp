// The settings screen played with the keyboard alone: from the pause menu to a quieter music loop and a moved
// attack key, both kept in the settings file and neither in a save file.
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/input/button_names.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/menu_navigator.h"
#include "engine/ui/text.h"
#include "shell/settings_menu.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

// Drives the settings screen with injected key and pad events, one engine frame at a time, then
// reads the result back from menu labels, focus names, the settings service and the saved file.
// The first fixture offers the key helpers and walks the whole route from the pause menu; the
// second opens the screen in its SetUp, so its tests begin at the key table. Input takes effect
// only when a frame runs, so injecting and running alternate throughout. Tests that check the game
// itself leave the screen with Escape first.
class SettingsScreenTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The user scale is static and outlives the scene, so it is put back here before the next test
    // lays out a canvas.
    engine::Canvas::SetUserScale(1.0f);
    EngineTest::TearDown();
  }
  void Key(SDL_Keycode key, bool down) { engine::Input::Inject(engine::InputScript::MakeKey(key, down)); }
  // Press and release each get a frame of their own, so the game sees the key down for one frame
  // and up for the next; four taps therefore cost eight frames.
  void Tap(SDL_Keycode key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Key(key, true);
      eng().RunFrame();
      Key(key, false);
      eng().RunFrame();
    }
  }
  // Needs a loaded scene with a MenuNavigator in it. Without a focused component it gives an empty
  // string, so a lost focus shows up as a name mismatch and not as a crash.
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
  EXPECT_EQ(Focused(), "Language") << "the language comes first, at the top, for a player who cannot read the rest";
  Tap(SDLK_DOWN);
  EXPECT_EQ(Focused(), "MusicVolume");
  Tap(SDLK_LEFT, 2);
  // Two steps left are expected to take 0.2 off the default volume, 0.1 a step. The audio bus is
  // checked here and the file further down, both against this one number.
  const float music = engine::Settings{}.musicVolume - 0.2f;
  EXPECT_NEAR(engine::Engine::Get().service<engine::Audio>().busVolume(engine::AudioBus::Music), music, 1e-5f);

  // The screen moves as a grid: down the left column, right into the key table, up its key column.
  Tap(SDLK_DOWN, 2);
  EXPECT_EQ(Focused(), "UiScaleDown");
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "UiScaleUp");
  Tap(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "KeyHelp") << "the row beside the scale buttons";
  Tap(SDLK_UP, 5);
  EXPECT_EQ(Focused(), "KeyPrimaryAttack");
  Tap(SDLK_RETURN);  // waits for the new key
  Tap(SDLK_f);
  SettingsMenu* menu = bar->settingsMenu->GetComponent<SettingsMenu>();
  // PrimaryAttack is the first row of the table, which is why five steps up from KeyHelp and
  // rows.front() speak of the same action.
  EXPECT_EQ(menu->rows.front().keyLabel->text(), "F");

  const auto saved = engine::SettingsFromJson(*engine::files::ReadText(engine::files::DataPath("settings.json")));
  ASSERT_TRUE(saved);
  EXPECT_NEAR(saved->musicVolume, music, 1e-5f);
  EXPECT_EQ(saved->keys.at("PrimaryAttack"), SDLK_f);
  for (const char* save :
       {"playerData.json", "playerFloorData.json", "playerDeathData.json", "playerPrivacyData.json"}) {
    const std::string path = engine::files::DataPath(save);
    // A save file that was not written cannot hold the setting, and the next line dereferences
    // what was read, so the file has to exist by then.
    if (!engine::files::Exists(path)) continue;
    EXPECT_EQ(engine::files::ReadText(path)->find("musicVolume"), std::string::npos) << save;
  }

  Tap(SDLK_ESCAPE);  // back to the game
  EXPECT_FALSE(bar->settingsMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Held down without Tap, because Tap would have released the key again before isPressed could be
  // asked.
  Key(SDLK_f, true);
  eng().RunFrame();
  EXPECT_TRUE(engine::Input::Action("PrimaryAttack")->isPressed());
  Key(SDLK_f, false);
  eng().RunFrame();
}

// Repeats the key route of the first test up to the open screen. A failed ASSERT in SetUp makes
// gtest skip the test body, so the tests may use bar and menu without checking them.
class SettingsTableTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrames(30);
    bar = engine::FindObjectOfType<UIHpBar>();
    ASSERT_NE(bar, nullptr);
    Tap(SDLK_ESCAPE);
    Tap(SDLK_DOWN, 4);
    Tap(SDLK_RETURN);
    ASSERT_TRUE(bar->settingsMenu->activeSelf());
    menu = bar->settingsMenu->GetComponent<SettingsMenu>();
  }
  std::string Hint() { return menu->hint->text(); }
  // Both pointers are borrowed from the loaded Home scene and are valid only as long as it stays
  // loaded.
  UIHpBar* bar = nullptr;
  SettingsMenu* menu = nullptr;
};

TEST_F(SettingsTableTest, TheKeyTableMovesByRowsAndColumns) {
  auto* navigator = engine::FindObjectOfType<engine::MenuNavigator>();
  // Searches only what the navigator would let the player focus, so a cell that exists but cannot
  // be reached comes back as null.
  const auto named = [&](const char* name) -> engine::Component* {
    for (engine::Component* c : navigator->Candidates())
      if (c->gameObject().name() == name) return c;
    return nullptr;
  };
  ASSERT_TRUE(named("KeyInteract"));
  navigator->Focus(named("KeyInteract"));
  struct Step {
    SDL_Keycode key;
    // Each step starts where the last one ended, so the order matters. Left and right must keep
    // the row, up and down the column: from PadInteract, down gives PadMenu and not KeyMenu.
    const char* to;
  } steps[] = {{SDLK_RIGHT, "PadInteract"}, {SDLK_DOWN, "PadMenu"}, {SDLK_LEFT, "KeyMenu"},  {SDLK_UP, "KeyInteract"},
               {SDLK_DOWN, "KeyMenu"},      {SDLK_DOWN, "KeyHelp"}, {SDLK_RIGHT, "PadHelp"}, {SDLK_UP, "PadMenu"}};
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Focused(), s.to) << SDL_GetKeyName(s.key);
  }
}

TEST_F(SettingsTableTest, WalkingKeysAndTheDpadAreRefusedWithAReason) {
  // Gives the row's index, as RemapKey and RemapPad take it, or -1 for an unknown action, which
  // the assertion below stops before it is used.
  const auto row = [&](const char* action) {
    for (std::size_t i = 0; i < menu->rows.size(); ++i)
      if (menu->rows[i].action == action) return static_cast<int>(i);
    return -1;
  };
  const int interact = row("Interact");
  ASSERT_GE(interact, 0);
  for (SDL_Keycode walk : {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_UP, SDLK_LEFT}) {
    // The wait for a key is started anew for each walking key, so every refusal is tested by
    // itself; Interact must still be on E after each one.
    menu->RemapKey(interact);
    Tap(walk);
    EXPECT_EQ(Hint(), std::string(engine::KeyLabel(walk)) + " 用于移动，不能分配给其他操作");
    EXPECT_EQ(engine::SettingsService::KeyOf("Interact"), SDLK_e) << SDL_GetKeyName(walk);
  }
  menu->RemapPad(interact);
  // The key helpers cannot make pad events, so this one is filled in by hand; the braces zero the
  // fields that are not set.
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  engine::Input::Inject(e);
  eng().RunFrame();
  EXPECT_EQ(Hint(), "十字左 用于移动，不能分配给其他操作");
  EXPECT_EQ(engine::SettingsService::PadButtonOf("Interact"), SDL_CONTROLLER_BUTTON_A);

  Tap(SDLK_ESCAPE);  // back to the game: W still walks
  Key(SDLK_w, true);
  eng().RunFrame();
  EXPECT_GT(engine::Input::Action("Move")->value().y, 0.0f);
  Key(SDLK_w, false);
  eng().RunFrame();
}

TEST_F(SettingsTableTest, PotionsHaveKeysAndPadButtonsThatMoveLikeTheRest) {
  std::vector<std::string> actions = menu->Actions();
  for (const char* potion : {"PotionBigHp", "PotionBigMp", "PotionSmallHp", "PotionSmallMp"}) {
    EXPECT_NE(std::find(actions.begin(), actions.end(), potion), actions.end()) << potion;
    EXPECT_NE(engine::SettingsService::KeyOf(potion), SDLK_UNKNOWN) << potion;
  }
  EXPECT_EQ(engine::SettingsService::KeyOf("PotionSmallHp"), SDLK_q);
  EXPECT_EQ(engine::SettingsService::PadButtonOf("PotionSmallHp"), SDL_CONTROLLER_BUTTON_LEFTSTICK);
  // The position in Actions() is handed on as a row index, so that list and the menu's rows must
  // run in the same order.
  const auto at = std::find(actions.begin(), actions.end(), "PotionSmallHp") - actions.begin();
  menu->RemapKey(static_cast<int>(at));
  Tap(SDLK_g);
  EXPECT_EQ(engine::SettingsService::KeyOf("PotionSmallHp"), SDLK_g);
  Tap(SDLK_ESCAPE);
  ASSERT_FALSE(bar->settingsMenu->activeSelf());

  // The moved key drinks, on either inventory page.
  BaseStats& stats = *engine::FindWithTag("GameData")->GetComponent<BaseStats>();
  CoreStats& hp = stats.Attribute(attr::kBase, attr::kHP);
  CoreStats& potions = stats.Attribute(attr::kItem, attr::kSmallHPPotion);
  // Two small potions are counted down below: Q leaves 2, G leaves 1, and the stick press leaves
  // 0.
  potions.ChangeCurrentAndMax(2.0f);
  hp.ChangeCurrent(hp.MaxValue * 0.5f);
  bar->isItemOrWeaponMenu();  // the weapon page shows
  eng().RunFrame();
  Tap(SDLK_q);
  EXPECT_EQ(potions.CurrentValue(), 2.0f) << "Q gave its place away";
  Tap(SDLK_g);
  EXPECT_EQ(potions.CurrentValue(), 1.0f);
  EXPECT_FLOAT_EQ(hp.CurrentValue(), hp.MaxValue * 0.75f);
  // Only the key was moved, so the pad button checked at the start must still drink.
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSTICK;
  engine::Input::Inject(e);
  eng().RunFrame();
  EXPECT_EQ(potions.CurrentValue(), 0.0f) << "the pad's left stick press drinks one too";
  EXPECT_FLOAT_EQ(hp.CurrentValue(), hp.MaxValue);

  // The large ones sit on the triggers, which the table writes as LT and RT.
  const auto row = [&](const char* action) {
    return menu->rows[static_cast<std::size_t>(std::find(actions.begin(), actions.end(), action) - actions.begin())];
  };
  EXPECT_EQ(row("PotionBigHp").padLabel->text(), "LT");
  EXPECT_EQ(row("PotionBigMp").padLabel->text(), "RT");
  CoreStats& large = stats.Attribute(attr::kItem, attr::kBigHPPotion);
  large.ChangeCurrentAndMax(1.0f);
  hp.ChangeCurrent(hp.MaxValue * 0.25f);
  SDL_Event pull{};
  // SDL reports triggers as axes, not buttons. Of the axis maximum of 32767, 30000 is a pull of
  // about 92 percent.
  pull.type = SDL_CONTROLLERAXISMOTION;
  pull.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  pull.caxis.value = 30000;
  engine::Input::Inject(pull);
  eng().RunFrame();
  EXPECT_EQ(large.CurrentValue(), 0.0f);
  EXPECT_FLOAT_EQ(hp.CurrentValue(), hp.MaxValue * 0.75f);
}

}  // namespace
