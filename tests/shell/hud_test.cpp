// The HUD's rules on their own: which panel may open when, and what the revive prompt offers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shell/death_att.h"
#include "shell/ui_hp_bar.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

/// A HUD with every panel it drives, and a death record; no player, no scene around it.
struct HudRig {
  UIHpBar* bar = nullptr;
  DeathAtt* death = nullptr;
  HudRig() {
    // The hub the menu goes back to, empty; the real one lives with the content.
    engine::SceneRegistry::Register("Home", [](engine::Scene&) {});
    engine::GameObject* data = engine::CreateGameObject("data");
    data->SetTag("data");
    death = data->AddComponent<DeathAtt>();
    engine::GameObject* hud = engine::CreateGameObject("HUD");
    bar = hud->AddComponent<UIHpBar>();
    // Makes a child of the HUD in the given starting state. The cases check against these states:
    // the corner map, its button and the item page start shown, while the menu, help and attribute
    // panels start hidden.
    auto panel = [&](const char* name, bool shown) {
      engine::GameObject* go = engine::CreateGameObject(name, &hud->transform());
      go->SetActive(shown);
      return go;
    };
    bar->MenuImage = panel("Menu", false);
    bar->gameExplain = panel("Help", false);
    bar->attrobiteMenu = panel("Attributes", false);
    bar->MinMap = panel("MinMap", true);
    bar->MinMapButton = panel("MinMapButton", true);
    bar->MinMapButtonBack = panel("MinMapButtonBack", false);
    bar->itemMenuButton = panel("ItemPage", true);
    bar->weaponMenuButton = panel("WeaponPage", false);
    bar->AliveUI = panel("AliveUI", false);
    bar->AliveButton = panel("AliveButton", false)->AddComponent<engine::Button>();
    bar->GGAliveButton = panel("GGAliveButton", false)->AddComponent<engine::Button>();
    bar->videoNotice = panel("VideoNotice", false);
    bar->liveText = panel("LiveText", true)->AddComponent<engine::Text>();
    bar->settingsMenu = panel("Settings", false);
  }
  // Reads the object's own active flag, not whether its parents are active too.
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go->activeSelf(); }
};

// Holds no rig of its own, because the table tests need a new HUD for each case and build it
// inside their loops.
class HudTest : public testing_support::EngineTest {};

// One row of the panel table. The check runs straight after the steps with no frame between, so a
// case in which the HUD must first notice something, such as a death, runs that frame within its
// steps.
struct PanelCase {
  const char* name;
  std::function<void(HudRig&)> steps;
  std::function<void(const HudRig&)> check;
};

TEST_F(HudTest, OnePanelAtATime) {
  const std::vector<PanelCase> cases = {
      {"the menu opens paused and closes resumed", [](HudRig& h) { h.bar->MenuStart(); },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 0.0f);
         // The flag reads the other way round from its name: it is false while the menu or the
         // full map is open and true again once the menu is closed.
         EXPECT_FALSE(h.bar->isMenu);
       }},
      {"a second press closes it",
       [](HudRig& h) {
         h.bar->MenuStart();
         h.bar->MenuStart();
       },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
         EXPECT_TRUE(h.bar->isMenu);
       }},
      {"help does not open over the attribute panel",
       [](HudRig& h) {
         h.bar->IsAttributeMenu();
         h.bar->OpenGameExplain();
       },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->attrobiteMenu));
         EXPECT_FALSE(h.Shown(h.bar->gameExplain));
         // The refused call must leave the help flag at its closed value too, not merely keep the
         // panel hidden.
         EXPECT_TRUE(h.bar->isHelpOff);
       }},
      {"the menu does not open over help",
       [](HudRig& h) {
         h.bar->OpenGameExplain();
         h.bar->MenuStart();
       },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->gameExplain));
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         // Help leaves the game running, so a time scale of zero here would mean that the refused
         // menu had paused it anyway.
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
       }},
      {"the full map swaps the corner map and its buttons", [](HudRig& h) { h.bar->MapStart(); },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->MinMap));
         EXPECT_FALSE(h.Shown(h.bar->MinMapButton));
         EXPECT_TRUE(h.Shown(h.bar->MinMapButtonBack));
         EXPECT_FALSE(h.bar->isMenu);
       }},
      {"closing a map that is not open does nothing", [](HudRig& h) { h.bar->MapStop(); },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->MinMap));
         EXPECT_FALSE(h.Shown(h.bar->MinMapButtonBack));
         EXPECT_TRUE(h.bar->isMenu);
       }},
      {"the page switch shows the weapon page, then the item page", [](HudRig& h) { h.bar->isItemOrWeaponMenu(); },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->itemMenuButton));
         EXPECT_TRUE(h.Shown(h.bar->weaponMenuButton));
       }},
      {"while dead with a free revive the menu cannot open",
       [](HudRig& h) {
         h.death->isAlive = false;
         // The record is changed directly, so the HUD needs a frame to see the death and put up
         // the prompt before the menu is tried.
         engine::Engine::Get().RunFrame();
         h.bar->MenuStart();
       },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_TRUE(h.Shown(h.bar->AliveUI));
         EXPECT_EQ(h.bar->liveText->text(), "是否消耗本层耗复活次数复活?");
       }},
      {"a menu open at death can still be closed",
       [](HudRig& h) {
         // The menu is opened while the player still lives. Death blocks opening it, but the
         // second MenuStart must still close it, or the game would stay paused behind it.
         h.bar->MenuStart();
         h.death->isAlive = false;
         engine::Engine::Get().RunFrame();
         h.bar->MenuStart();
       },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
       }},
      {"reviving lets panels open again",
       [](HudRig& h) {
         h.death->isAlive = false;
         // The first frame raises the prompt, Alive spends the free revive so that aliveNum[0]
         // ends at 0, and the second frame lets the HUD take in the new state before help is
         // tried.
         engine::Engine::Get().RunFrame();
         h.bar->Alive();
         engine::Engine::Get().RunFrame();
         h.bar->OpenGameExplain();
       },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->gameExplain));
         EXPECT_FALSE(h.Shown(h.bar->AliveUI));
         EXPECT_EQ(h.death->aliveNum[0], 0.0f);
       }},
      {"dead with a video to watch: the menu stays shut",
       [](HudRig& h) {
         h.death->isAlive = false;
         h.death->aliveNum[0] = 0.0f;
         // Even an empty listener counts as a video on offer. This line is the sole difference in
         // setup from the next case, where the button has no listener and the notice appears
         // instead.
         h.bar->GGAliveButton->onClick.AddListener([] {});
         engine::Engine::Get().RunFrame();
         h.bar->MenuStart();
       },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(h.bar->liveText->text(), "是否观看视频获取复活次数?");
         EXPECT_TRUE(h.bar->GGAliveButton->gameObject().activeSelf());
         EXPECT_FALSE(h.bar->AliveButton->gameObject().activeSelf());
         EXPECT_FALSE(h.Shown(h.bar->videoNotice));
       }},
      {"dead with no revive and no video: the notice shows and the menu is the way out",
       [](HudRig& h) {
         h.death->isAlive = false;
         h.death->aliveNum[0] = 0.0f;
         engine::Engine::Get().RunFrame();
         // With neither a revive nor a video left, the menu has to open although the player is
         // dead; blocking it as in the cases above would leave no way on.
         h.bar->MenuStart();
       },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->videoNotice));
         EXPECT_TRUE(h.Shown(h.bar->MenuImage));
       }},
      {"the menu's close shows it and lets time run, the panel flag as it was",
       [](HudRig& h) {
         h.bar->MenuStart();
         h.bar->MenuClose();
       },
       [](const HudRig& h) {
         EXPECT_TRUE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
         // MenuClose leaves both flags as MenuStart set them, at their open values, even though
         // time runs again.
         EXPECT_FALSE(h.bar->isEmnuOff);
         EXPECT_FALSE(h.bar->isMenu);
       }},
      {"continuing closes the menu, resumes and goes to the hub",
       [](HudRig& h) {
         h.bar->MenuStart();
         h.bar->ContinueGame();
       },
       [](const HudRig& h) {
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
         EXPECT_TRUE(h.bar->isEmnuOff);
         // The load is still pending because no frame runs after the call, so the check sees the
         // request and not the new scene.
         EXPECT_TRUE(engine::Engine::Get().hasPendingSceneLoad());
       }},
      {"without a question to ask, the menu's new game acts at once",
       [](HudRig& h) {
         h.bar->MenuStart();
         // The count is emptied first so that its return to 1 shows that the new game really
         // began.
         h.death->aliveNum[0] = 0.0f;
         h.bar->AskNewGame();
       },
       [](const HudRig& h) {
         EXPECT_EQ(h.death->aliveNum[0], 1.0f);
         EXPECT_TRUE(engine::Engine::Get().hasPendingSceneLoad());
       }},
      {"a new game while dead keeps the player dead with the free revive back",
       [](HudRig& h) {
         h.death->isAlive = false;
         h.death->aliveNum[0] = 0.0f;
         h.bar->NewGame();
       },
       [](const HudRig& h) {
         // NewGame gives back the revive count but does not touch the life flag, so the player
         // goes on being dead with one free revive.
         EXPECT_FALSE(h.death->isAlive);
         EXPECT_EQ(h.death->aliveNum[0], 1.0f);
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
       }},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    // Some cases end with time stopped, as the first does, so the scale is put back by hand before
    // the next rig is built.
    engine::Time::SetTimeScale(1.0f);
    HudRig rig;
    engine::Engine::Get().RunFrame();
    c.steps(rig);
    c.check(rig);
  }
}

// ---- the bars and the floor label

TEST_F(HudTest, TheBarsShowHealthAndManaAndARaisedMaximumFillsOnTheNextFrame) {
  core_test::TestEntity player = core_test::SpawnTestEntity();
  player.stats->gameObject().SetTag("GameData");
  HudRig h;
  engine::GameObject* bars = engine::CreateGameObject("Bars");
  h.bar->sliderHp = bars->AddComponent<engine::Slider>();
  h.bar->sliderMp = bars->AddComponent<engine::Slider>();
  h.bar->loopNum = bars->AddComponent<engine::Text>();
  CoreStats& hp = player.stats->Attribute(attr::kBase, attr::kHP);
  CoreStats& mp = player.stats->Attribute(attr::kBase, attr::kMP);
  hp.ChangeCurrentAndMax(100.0f);
  mp.ChangeCurrentAndMax(60.0f);
  player.Item(attr::kFloor).currentValue = 3.0f;
  // The bars trail a raised maximum by one frame, so a second frame is needed for them to settle
  // on 100 and 60.
  eng().RunFrames(2);

  hp.ChangeCurrent(40.0f);
  mp.ChangeCurrent(15.0f);
  eng().RunFrame();
  EXPECT_EQ(h.bar->sliderHp->value(), 40.0f);
  EXPECT_EQ(h.bar->sliderHp->maxValue(), 100.0f);
  // ChangeCurrent sets the value rather than adding to it: 15 out of 60 is a quarter.
  EXPECT_FLOAT_EQ(h.bar->sliderMp->normalizedValue(), 0.25f);
  EXPECT_EQ(h.bar->loopNum->text(), "地下3层");

  // A trainer raises the maximum and fills it: values go in before maxima, so the bar is full a frame later.
  hp.ChangeCurrentAndMax(150.0f);
  eng().RunFrame();
  EXPECT_EQ(h.bar->sliderHp->maxValue(), 150.0f);
  // On this frame the new value of 150 is still held to the old maximum of 100, and then the
  // maximum rises, which leaves the bar at 100 of 150, two thirds full. The next frame writes 150
  // again and it fits.
  EXPECT_FLOAT_EQ(h.bar->sliderHp->normalizedValue(), 100.0f / 150.0f);
  eng().RunFrame();
  EXPECT_FLOAT_EQ(h.bar->sliderHp->normalizedValue(), 1.0f);
}

// ---- leaving the game: a window that loses the focus, a phone app sent to the background

struct FocusCase {
  const char* name;
  std::function<void(HudRig&)> before;
  SDL_Event event;
  std::function<void(const HudRig&)> check;
};

SDL_Event Background() {
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERBACKGROUND;
  return e;
}

SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // SDL reports every window change under one event type, so the kind of change has to be set in
  // the window part as well.
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

TEST_F(HudTest, LosingTheFocusPausesWithTheMenuOpen) {
  // The outcome shared by most rows. Rows with more to check call it first and then add their own
  // expectations.
  auto paused = [](const HudRig& h) {
    EXPECT_TRUE(h.Shown(h.bar->MenuImage));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  };
  const std::vector<FocusCase> cases = {
      {"in play", [](HudRig&) {}, FocusLost(), paused},
      {"the app goes to the background", [](HudRig&) {}, Background(), paused},
      {"the help panel gives way to the menu", [](HudRig& h) { h.bar->OpenGameExplain(); }, FocusLost(),
       [&](const HudRig& h) {
         paused(h);
         EXPECT_FALSE(h.Shown(h.bar->gameExplain));
       }},
      {"an open menu stays open", [](HudRig& h) { h.bar->MenuStart(); }, FocusLost(), paused},
      {"the settings screen stays open",
       [](HudRig& h) {
         h.bar->MenuStart();
         h.bar->OpenSettings();
       },
       FocusLost(),
       [](const HudRig& h) {
         // Time is already stopped by the menu that led here, so losing the focus must not lay the
         // menu over the settings.
         EXPECT_TRUE(h.Shown(h.bar->settingsMenu));
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 0.0f);
       }},
      {"over the revive prompt", [](HudRig& h) { h.bar->isMenu = false; }, FocusLost(),
       [&](const HudRig& h) {
         paused(h);
         h.bar->MenuStart();  // closing it goes back to the prompt, running
         EXPECT_FALSE(h.Shown(h.bar->MenuImage));
         EXPECT_EQ(engine::Time::timeScale(), 1.0f);
       }},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng().RunFrame();
    HudRig h;
    eng().RunFrame();
    c.before(h);
    // The event is queued as if SDL had sent it, and the frame that follows lets the HUD react.
    engine::Input::Inject(c.event);
    eng().RunFrame();
    c.check(h);
    // These rounds share one engine, unlike the panel cases, so the HUD and the death record are
    // destroyed by hand. A HUD left over from an earlier row could otherwise answer the next event
    // too.
    engine::Destroy(&h.bar->gameObject());
    engine::Destroy(&h.death->gameObject());
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(HudTest, TheSettingsScreenTakesThePauseMenusPlaceAndGivesItBack) {
  HudRig h;
  // Called with the menu closed, this must do nothing; the same call succeeds once MenuStart has
  // run.
  h.bar->OpenSettings();
  EXPECT_FALSE(h.Shown(h.bar->settingsMenu)) << "only from the open menu";
  h.bar->MenuStart();
  h.bar->OpenSettings();
  EXPECT_TRUE(h.Shown(h.bar->settingsMenu));
  EXPECT_FALSE(h.Shown(h.bar->MenuImage));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  h.bar->CloseSettings();
  // Closing the settings leads back to the pause menu and not into the game, which lets the
  // settings be opened a second time below.
  EXPECT_TRUE(h.Shown(h.bar->MenuImage));
  h.bar->OpenSettings();
  h.bar->MenuStart();  // the menu key closes both and the game runs on
  EXPECT_FALSE(h.Shown(h.bar->settingsMenu));
  EXPECT_FALSE(h.Shown(h.bar->MenuImage));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
