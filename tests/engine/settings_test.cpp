// The settings file: what the player chose reads back the same, and a damaged file costs nothing but defaults.
#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/input/button_names.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/base/log.h"
#include "engine/settings/settings.h"
#include "engine/data/texts.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

namespace {

// Base for the settings and remapping tests. The canvas scale and the chosen language are set
// through static calls, not through the fixture's engine, so TearDown puts both back before the
// engine goes and no later test starts with them.
class SettingsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::Canvas::SetUserScale(1.0f);
    engine::Texts::Get().Choose(std::nullopt);
    EngineTest::TearDown();
  }
  engine::SettingsService& store() { return eng().service<engine::SettingsService>(); }
  std::string file() const { return engine::files::DataPath("settings.json"); }
  /// A new engine reading the same data folder, as the next start of the game does.
  engine::SettingsService& Restart() {
    // The reset drops the services together with what they held in memory, so whatever the
    // returned service knows after Load was read from the file. Use the returned reference from
    // here on, not one taken before the restart.
    engine::Engine::Reset();
    engine::SettingsService& s = engine::Engine::Get().service<engine::SettingsService>();
    s.Load();
    return s;
  }
  // A full set of choices with the awkward cases among them: SDLK_UNKNOWN and -1 stand for an
  // action with no key or button, and the left trigger, which SDL reports as an axis, is kept here
  // as a button number.
  engine::Settings Chosen() const {
    engine::Settings s;
    s.musicVolume = 0.35f;
    s.effectsVolume = 0.6f;
    s.uiScale = 0.9f;
    s.fullscreen = true;
    s.language = "en";
    s.touchControls = engine::TouchControlsMode::Shown;
    s.keys = {{"PrimaryAttack", SDLK_f}, {"Menu", SDLK_p}, {"Help", SDLK_UNKNOWN}};
    s.padButtons = {{"BackJump", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                    {"Interact", -1},
                    {"PrimarySkill", engine::kLeftTriggerButton}};
    return s;
  }
};

TEST_F(SettingsTest, TheFileReadsBackWhatWasChosen) {
  const engine::Settings chosen = Chosen();
  const std::string text = engine::SettingsToJson(chosen);
  EXPECT_EQ(engine::SettingsFromJson(text), chosen);
  EXPECT_EQ(text.back(), '\n');
  // As a double, 0.35f is 0.34999999..., so the writer has to shorten it to the digits a person
  // would type, and reading them back must still give the same float.
  EXPECT_NE(text.find("\n    \"musicVolume\": 0.35,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"PrimarySkill\": \"lefttrigger\""), std::string::npos) << text;

  // Change both updates the values in memory and writes the file, and the bytes on disk are
  // exactly what SettingsToJson returns.
  ASSERT_TRUE(store().Change([&](engine::Settings& s) { s = chosen; }));
  EXPECT_EQ(engine::files::ReadText(file()), text);
  engine::SettingsService& again = Restart();
  EXPECT_EQ(again.current(), chosen);
  EXPECT_FALSE(again.damagedFile());
  // The audio service belongs to the new engine and the test called nothing but Load on it, so the
  // saved volume has to reach the service without a separate step here.
  EXPECT_FLOAT_EQ(engine::Engine::Get().service<engine::Audio>().busVolume(engine::AudioBus::Music), 0.35f);
  EXPECT_FLOAT_EQ(engine::Canvas::userScale(), 0.9f);
  EXPECT_EQ(engine::Texts::Get().chosen(), engine::Language::English);
  EXPECT_TRUE(engine::Engine::Get().service<engine::TouchUse>().showing());
}

TEST_F(SettingsTest, NoFileGivesTheDefaultsAndWritesNothing) {
  engine::LogCapture log;
  // A missing file is the normal first start and not damage, so it gives defaults without a single
  // log line and no file is created.
  store().Load();
  EXPECT_EQ(store().current(), engine::Settings{});
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(engine::files::Exists(file()));
}

TEST_F(SettingsTest, ValuesOutOfRangeAreClampedNotRefused) {
  // Each number lies outside its range on one side: 3 comes down to 1, -1 comes up to 0, and 9
  // stops at the largest scale.
  const auto s = engine::SettingsFromJson(R"({ "musicVolume": 3, "effectsVolume": -1, "uiScale": 9 })");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->musicVolume, 1.0f);
  EXPECT_EQ(s->effectsVolume, 0.0f);
  EXPECT_EQ(s->uiScale, engine::Settings::kMaxUiScale);
  // Past what a float holds, too.
  const auto far = engine::SettingsFromJson(R"({ "musicVolume": 1e300, "effectsVolume": -1e300, "uiScale": 1e300 })");
  // A float ends near 3.4e38, and converting a larger double to it is undefined in C++. The limits
  // therefore have to be applied while the value is still a double.
  ASSERT_TRUE(far);
  EXPECT_EQ(far->musicVolume, 1.0f);
  EXPECT_EQ(far->effectsVolume, 0.0f);
  EXPECT_EQ(far->uiScale, engine::Settings::kMaxUiScale);
}

TEST_F(SettingsTest, ADamagedFileGivesDefaultsWithOneWarningAndIsKeptUntilAChange) {
  // One damaged file: a label for the failure trace, the text of the file, and a part of the
  // warning that tells this damage from the others.
  struct Case {
    const char* what;
    const char* text;
    const char* reason;
  };
  // 100000 nested lists would exhaust the stack of a parser that recurses without a limit. The
  // string has to live as long as the cases, since the last of them keeps a pointer into it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::vector<Case> cases = {
      {"cut short", R"({ "musicVolume": 0.5, "keys": { "Prim)", "not valid JSON"},
      {"not an object", "[0.5, 1]", "not a JSON object"},
      {"a value of the wrong type", R"({ "musicVolume": "loud" })", "\"musicVolume\" must be a number"},
      {"a key nobody has", R"({ "musicVolume": 0.2, "keys": { "PrimaryAttack": "NoSuchKey" } })", "unknown name"},
      {"a switch that is no bool", R"({ "fullscreen": 1 })", "\"fullscreen\" must be true or false"},
      {"a language without a table", R"({ "language": "fr" })", "\"language\" must be \"zh\" or \"en\""},
      {"touch controls nobody offers", R"({ "touchControls": "sometimes" })", "\"touchControls\" must be"},
      {"nested past any settings file", deep.c_str(), "nest more than 64 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(engine::files::WriteText(file(), c.text));
    // The file is in place before the engine is made anew, and the capture starts after the reset,
    // so the warnings counted below come from creating, loading and applying the settings.
    engine::Engine::Reset();
    engine::LogCapture log;
    engine::SettingsService& s = engine::Engine::Get().service<engine::SettingsService>();
    s.Load();
    // Applying after a damaged load must work with the defaults and add no second warning.
    s.Apply();
    EXPECT_EQ(s.current(), engine::Settings{});
    EXPECT_TRUE(s.damagedFile());
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_EQ(engine::files::ReadText(file()), std::string(c.text)) << "untouched while nothing changed";

    // The first change is what replaces the damaged file. Its old text is kept under ".damaged",
    // and the damaged mark is cleared.
    ASSERT_TRUE(s.Change([](engine::Settings& st) { st.effectsVolume = 0.5f; }));
    EXPECT_FALSE(s.damagedFile());
    EXPECT_EQ(engine::files::ReadText(file() + ".damaged"), std::string(c.text));
    // The new file holds the defaults plus this one change. Nothing readable is rescued from the
    // damaged text: the music volume of 0.2 beside the unknown key is dropped too.
    engine::Settings expected;
    expected.effectsVolume = 0.5f;
    EXPECT_EQ(engine::SettingsFromJson(*engine::files::ReadText(file())), expected);
    // Without this the next case would find the name taken and its copy would land under another
    // one, as the following test shows.
    engine::files::Delete(file() + ".damaged");
  }
}

TEST_F(SettingsTest, EveryDamagedFileIsKeptAsideAnOversizedOneToo) {
  // An older copy stays; a file too long to read is moved aside, not replaced with no copy.
  ASSERT_TRUE(engine::files::WriteText(file() + ".damaged", "older damage"));
  {
    // Seeking to 17 MiB and writing one byte makes a file of 17825793 bytes without filling it by
    // hand. The stream closes at the end of the block, so the whole size is on disk before the
    // restart reads it.
    std::ofstream out(file(), std::ios::binary);
    out.seekp(static_cast<std::streamoff>(17u << 20));
    out << ' ';
  }
  engine::LogCapture quiet;
  engine::SettingsService& s = Restart();
  ASSERT_TRUE(s.damagedFile());
  ASSERT_TRUE(s.Change([](engine::Settings& st) { st.musicVolume = 0.25f; }));
  // The plain name was taken, so the new copy gets ".2" and the older one keeps its text. The
  // exact size shows that the big file was kept whole.
  EXPECT_EQ(engine::files::ReadText(file() + ".damaged"), "older damage");
  EXPECT_EQ(std::filesystem::file_size(file() + ".damaged.2"), (17u << 20) + 1);
  EXPECT_FLOAT_EQ(engine::SettingsFromJson(*engine::files::ReadText(file()))->musicVolume, 0.25f);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndTheChangeForThisRun) {
  ASSERT_TRUE(store().Change([](engine::Settings& s) { s.musicVolume = 0.1f; }));
  const auto before = engine::files::ReadText(file());
  {
    // Writes fail at their rename step for as long as this object lives. The block ends that
    // before the file is compared with its earlier text.
    engine::files::SimulatedWriteFailure fail(engine::files::WriteStep::Rename);
    engine::LogCapture log;
    EXPECT_FALSE(store().Change([](engine::Settings& s) { s.musicVolume = 0.9f; }));
  }
  EXPECT_EQ(engine::files::ReadText(file()), before);
  // Change returned false, yet the new value stays in use: a failed save costs the player the
  // setting at the next start, not now.
  EXPECT_FLOAT_EQ(store().current().musicVolume, 0.9f);
}

// ---- remapping: what the player sets is what the actions answer to

class RemapTest : public SettingsTest {
 protected:
  // The actions that share one set of controls. It is passed with every remap in these tests that
  // use it, and the swaps below happen between two of its members.
  const std::vector<std::string> peers = {"PrimaryAttack", "PrimarySkill", "BackJump", "Interact", "Menu"};
  // Presses the key, runs a frame so the action sees it, reads the action, then releases and runs
  // another frame. The release matters: a key left down would hold its action pressed into the
  // next call.
  bool PressedBy(SDL_Keycode key, const char* action) {
    engine::Input::Inject(engine::InputScript::MakeKey(key, true));
    eng().RunFrame();
    const bool pressed = engine::Input::Action(action)->isPressed();
    engine::Input::Inject(engine::InputScript::MakeKey(key, false));
    eng().RunFrame();
    return pressed;
  }
  // The controller counterpart of PressedBy, built from raw SDL button events, with the same
  // press, read and release over two frames.
  bool PadPresses(int button, const char* action) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    engine::Input::Inject(e);
    eng().RunFrame();
    const bool pressed = engine::Input::Action(action)->isPressed();
    e.type = SDL_CONTROLLERBUTTONUP;
    engine::Input::Inject(e);
    eng().RunFrame();
    return pressed;
  }
};

TEST_F(RemapTest, ARemappedKeyReachesTheActionAndTheOldOneNoLonger) {
  ASSERT_TRUE(PressedBy(SDLK_j, "PrimaryAttack"));
  // The remap counts at once, without a restart, and replaces the old key instead of adding a
  // second one.
  ASSERT_TRUE(store().RemapKey("PrimaryAttack", SDLK_f, peers));
  EXPECT_TRUE(PressedBy(SDLK_f, "PrimaryAttack"));
  EXPECT_FALSE(PressedBy(SDLK_j, "PrimaryAttack"));

  // And so it stays at the next start.
  Restart();
  EXPECT_TRUE(PressedBy(SDLK_f, "PrimaryAttack"));
  EXPECT_FALSE(PressedBy(SDLK_j, "PrimaryAttack"));
}

TEST_F(RemapTest, TakingAnotherActionsKeySwapsThem) {
  // The attack had J and the skill K. Taking K for the attack hands J to the skill, so neither
  // action is left without a key.
  ASSERT_TRUE(store().RemapKey("PrimaryAttack", SDLK_k, peers));  // K was the skill's
  EXPECT_TRUE(PressedBy(SDLK_k, "PrimaryAttack"));
  EXPECT_FALSE(PressedBy(SDLK_k, "PrimarySkill"));
  EXPECT_TRUE(PressedBy(SDLK_j, "PrimarySkill"));
}

TEST_F(RemapTest, ControllerButtonsRemapAndSwapToo) {
  ASSERT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_B, "BackJump"));
  // BackJump moves from B to X and the attack gets B in return. ResetControls then has to undo
  // both halves of that swap.
  ASSERT_TRUE(store().RemapPadButton("BackJump", SDL_CONTROLLER_BUTTON_X, peers));  // X was the attack's
  EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_X, "BackJump"));
  EXPECT_FALSE(PadPresses(SDL_CONTROLLER_BUTTON_X, "PrimaryAttack"));
  EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_B, "PrimaryAttack"));

  ASSERT_TRUE(store().ResetControls());
  EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_B, "BackJump"));
  EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_X, "PrimaryAttack"));
}

TEST_F(RemapTest, TheCapturedPressGoesToTheRemapNotToTheGame) {
  engine::InputService::Press got;
  // The callback runs inside the frame that PressedBy plays, so `got` is filled by the time it
  // returns. The press is taken away from the action, and the capture ends with it.
  engine::Input::service().CaptureNextPress([&](engine::InputService::Press p) { got = p; });
  EXPECT_FALSE(PressedBy(SDLK_j, "PrimaryAttack"));
  EXPECT_EQ(got.key, SDLK_j);
  EXPECT_FALSE(engine::Input::service().capturing());
  EXPECT_TRUE(PressedBy(SDLK_j, "PrimaryAttack")) << "one press only";
}

TEST_F(RemapTest, TriggersRemapAndSwapLikeButtons) {
  // Sends a trigger position from 0 to 1 scaled to SDL's axis range, so 0.2 becomes 6553 and 0.9
  // becomes 29490, and runs a frame to apply it.
  const auto trigger = [&](int axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    engine::Input::Inject(e);
    eng().RunFrame();
  };
  // Reads the action while the trigger is fully pulled and then lets go, so that the next pull
  // starts from rest.
  const auto pull = [&](int axis, const char* action) {
    trigger(axis, 1.0f);
    const bool pressed = engine::Input::Action(action)->isPressed();
    trigger(axis, 0.0f);
    return pressed;
  };
  // The potions are their own group for swapping, apart from `peers`. Two of them start out on the
  // triggers, which makes a swap between triggers possible.
  const std::vector<std::string> potions = {"PotionBigHp", "PotionBigMp", "PotionSmallHp"};
  EXPECT_EQ(engine::SettingsService::PadButtonOf("PotionBigHp"), engine::kLeftTriggerButton);
  EXPECT_EQ(engine::SettingsService::PadButtonOf("PotionBigMp"), engine::kRightTriggerButton);
  ASSERT_TRUE(pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, "PotionBigHp"));

  // The capture takes a trigger pulled past half way, as it takes a button.
  engine::InputService::Press got;
  engine::Input::service().CaptureNextPress([&](engine::InputService::Press p) { got = p; });
  trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f);
  EXPECT_TRUE(engine::Input::service().capturing()) << "a light touch is no press";
  trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
  EXPECT_EQ(got.padButton, engine::kRightTriggerButton);
  // The trigger is let go before the remap, so the pulls that follow are new presses and not the
  // captured one still held.
  trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);

  ASSERT_TRUE(store().RemapPadButton("PotionBigHp", got.padButton, potions));
  EXPECT_TRUE(pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "PotionBigHp"));
  EXPECT_FALSE(pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "PotionBigMp"));
  EXPECT_TRUE(pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT, "PotionBigMp")) << "the two swapped";
  // A trigger binding must be replaced by a button just as a button is by a button; an action
  // listening to both would still answer the right trigger below.
  ASSERT_TRUE(store().RemapPadButton("PotionBigHp", SDL_CONTROLLER_BUTTON_Y, potions));
  EXPECT_FALSE(pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "PotionBigHp")) << "the trigger made way for the button";
  EXPECT_TRUE(PadPresses(SDL_CONTROLLER_BUTTON_Y, "PotionBigHp"));
  // The swapped trigger has to come back from the file, so the trigger numbers must survive being
  // saved by name.
  Restart();
  EXPECT_EQ(engine::SettingsService::PadButtonOf("PotionBigMp"), engine::kLeftTriggerButton);
}

}  // namespace
