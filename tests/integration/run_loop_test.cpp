// The run loop played through the real scenes with real input: the hub, the way down, a generated floor, its
// exit, death and the revive prompt, the countdown, the pause menu, and the files all of it leaves behind.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/scenes/state_dump.h"
#include "engine/audio/audio.h"
#include "engine/object/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "core/base_stats.h"
#include "engine/input/input.h"
#include "engine/platform/ad_service.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/player.h"
#include "player/player_input_handler.h"
#include "player/player_death_state.h"
#include "player/player_state_machine.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/last_time.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_data_so.h"
#include "weapons/weapon_generator.h"

namespace {

// A new game's floor value: the player template's starting value (player_stats.json).
constexpr float kFirstFloor = 1.0f;

using json = nlohmann::json;

class RunLoopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    log = std::make_unique<engine::LogCapture>();
  }

  void Key(SDL_Keycode key, bool down) { engine::Input::Inject(engine::InputScript::MakeKey(key, down)); }
  void Tap(SDL_Keycode key) {
    Key(key, true);
    eng().RunFrame();
    Key(key, false);
    eng().RunFrame();
  }

  /// Presses and releases a game-pad button, a frame each.
  void Pad(int button) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = static_cast<std::uint8_t>(button);
      engine::Input::Inject(e);
      eng().RunFrame();
    }
  }

  static BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  static float Current(int list, int index) { return Stats().Attribute(list, index).CurrentValue(); }
  static DeathAtt& Death() { return *engine::FindWithTag("data")->GetComponent<DeathAtt>(); }
  static UIHpBar& Hud() { return *engine::FindObjectOfType<UIHpBar>(); }
  static ChangeScene& Change() { return *engine::FindWithTag("changeScene")->GetComponent<ChangeScene>(); }
  static engine::GameObject& Player() { return *engine::FindWithTag("Player"); }
  static bool PlayerIsDead() {
    const ::Player* p = Player().GetComponent<::Player>();
    return p->stateMachine->currentState == static_cast<PlayerState*>(p->deathState.get());
  }

  /// Puts the player's body on the scene change (the exit on a floor).
  void StepOnTheChange() {
    const glm::vec2 at(engine::FindWithTag("changeScene")->transform().position());
    Player().GetComponent<engine::Rigidbody2D>()->SetPosition(at);
  }

  /// A floor of the dungeon, built.
  void EnterBuiltFloor() {
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(5);
  }

  json ReadSave(const char* name) const {
    std::ifstream in(std::filesystem::path(dataFolder()) / name);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
  }
  bool SaveExists(const char* name) const {
    return std::filesystem::exists(std::filesystem::path(dataFolder()) / name);
  }
  static float SavedItem(const json& save, int index) {
    return save["<ItemAttribute>k__BackingField"][index]["currentValue"].get<float>();
  }

  std::unique_ptr<engine::LogCapture> log;
};

TEST_F(RunLoopTest, HomeToAFloorAndThroughItsExitBackHomeOneFloorDeeperWithTheFilesWritten) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(2);
  EXPECT_EQ(Current(attr::kItem, attr::kFloor), kFirstFloor);

  // Walk up into the way down, as a player does.
  Key(SDLK_w, true);
  int frames = 0;
  while (!Change().isChange && frames++ < 600) eng().RunFrame();
  Key(SDLK_w, false);
  ASSERT_TRUE(Change().isChange) << "the player never reached the way down";
  ASSERT_TRUE(RunUntilScene("Loop"));
  EXPECT_TRUE(SaveExists("playerData.json"));  // written on every frame of the fade

  // A generated floor with its countdown, and the player far from the exit.
  auto* timer = engine::FindObjectOfType<LastTime>();
  ASSERT_TRUE(timer);
  EXPECT_GE(timer->lastTimeNum, 298.0f);
  EXPECT_EQ(timer->lastTime->text(), fmt::format("\n{}秒", timer->lastTimeNum));
  const glm::vec2 exit(engine::FindWithTag("changeScene")->transform().position());
  EXPECT_GT(glm::length(exit - glm::vec2(Player().transform().position())), 5.0f);
  EXPECT_EQ(Hud().loopNum->text(), fmt::format("地下{}层", kFirstFloor));

  Death().aliveNum[0] = 0.0f;  // the free revive was used on this floor; the exit gives it back
  StepOnTheChange();
  ASSERT_TRUE(RunUntilScene("Home"));
  EXPECT_EQ(Current(attr::kItem, attr::kFloor), kFirstFloor + 1.0f);
  EXPECT_EQ(Hud().loopNum->text(), fmt::format("地下{}层", kFirstFloor + 1.0f));
  EXPECT_EQ(Death().aliveNum[0], 1.0f);
  EXPECT_TRUE(Death().isAlive);
  EXPECT_FALSE(PlayerIsDead());

  // What a restart continues from.
  EXPECT_EQ(SavedItem(ReadSave("playerData.json"), attr::kFloor), kFirstFloor + 1.0f);
  EXPECT_EQ(ReadSave("playerDeathData.json")["aliveNum"][0].get<float>(), 1.0f);
  EXPECT_EQ(ReadSave("playerFloorData.json")["floorNum"][0].get<float>(), kFirstFloor + 1.0f);
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());

  const json dump = StateDump();
  EXPECT_EQ(dump["scene"], "Home");
  EXPECT_EQ(dump["player"]["floor"], kFirstFloor + 1.0f);
  EXPECT_EQ(dump["death"]["isAlive"], true);
  EXPECT_TRUE(dump["enemies"].empty());
}

TEST_F(RunLoopTest, DeathOffersTheFreeReviveThenTheVideo) {
  EnterBuiltFloor();
  Stats().Attribute(attr::kBase, attr::kHP).Decrease(1e6f);
  ASSERT_TRUE(RunUntilScene("Home"));
  eng().RunFrames(2);
  EXPECT_FALSE(Death().isAlive);
  EXPECT_FALSE(ReadSave("playerDeathData.json")["isAlive"].get<bool>());
  EXPECT_TRUE(PlayerIsDead());
  EXPECT_GT(Current(attr::kBase, attr::kHP), 0.0f);  // the hub reloads the attributes, it does not re-kill
  UIHpBar& hud = Hud();
  EXPECT_TRUE(hud.AliveUI->activeSelf());
  EXPECT_EQ(hud.liveText->text(), "是否消耗本层耗复活次数复活?");
  EXPECT_TRUE(hud.AliveButton->gameObject().activeSelf());
  EXPECT_FALSE(hud.GGAliveButton->gameObject().activeSelf());

  Tap(SDLK_r);  // the revive key presses the revive button
  eng().RunFrames(2);
  EXPECT_TRUE(Death().isAlive);
  EXPECT_EQ(Death().aliveNum[0], 0.0f);
  EXPECT_FALSE(PlayerIsDead());
  EXPECT_FALSE(hud.AliveUI->activeSelf());
  EXPECT_TRUE(hud.isMenu);

  // The next death on the same floor offers only the video: the stand-in plays it, and closing it revives.
  EnterBuiltFloor();
  Stats().Attribute(attr::kBase, attr::kHP).Decrease(1e6f);
  ASSERT_TRUE(RunUntilScene("Home"));
  eng().RunFrames(2);
  UIHpBar& again = Hud();
  EXPECT_EQ(again.liveText->text(), "是否观看视频获取复活次数?");
  EXPECT_FALSE(again.AliveButton->gameObject().activeSelf());
  EXPECT_TRUE(again.GGAliveButton->gameObject().activeSelf());
  EXPECT_FALSE(again.videoNotice->activeSelf());
  Tap(SDLK_r);  // no free revive left: the hidden revive button cannot be pressed
  EXPECT_FALSE(Death().isAlive);
  Tap(SDLK_ESCAPE);  // with a video to watch, the prompt keeps the menu shut
  EXPECT_FALSE(again.MenuImage->activeSelf());

  Tap(SDLK_v);          // the video key presses the video button
  eng().RunFrames(80);  // the platform's start-up, the load, and the one second before the show
  ASSERT_TRUE(engine::ads::AdOnScreen());
  Tap(SDLK_ESCAPE);  // the game's keys hold still under the video
  Tap(SDLK_v);
  EXPECT_FALSE(again.MenuImage->activeSelf());
  // Return also presses the focused menu button: under the video it must only skip, then close.
  Tap(SDLK_RETURN);  // skip
  ASSERT_TRUE(engine::ads::AdOnScreen());
  EXPECT_FALSE(Death().isAlive);
  Tap(SDLK_RETURN);  // close
  EXPECT_FALSE(engine::ads::AdOnScreen());
  eng().RunFrames(2);
  EXPECT_TRUE(Death().isAlive);
  EXPECT_EQ(Death().aliveNum[0], 0.0f);
  EXPECT_TRUE(ReadSave("playerDeathData.json")["isAlive"].get<bool>());
  EXPECT_FALSE(PlayerIsDead());
  EXPECT_FALSE(again.AliveUI->activeSelf());
  EXPECT_TRUE(again.isMenu);
}

TEST_F(RunLoopTest, TheCountdownRunningOutSendsThePlayerHomeWithNothingSavedAndTheFloorNotCounted) {
  EnterBuiltFloor();
  auto* timer = engine::FindObjectOfType<LastTime>();
  timer->lastTimeNum = 2.0f;
  Stats().Attribute(attr::kItem, attr::kGold).Increase(50.0f);  // found on this floor, lost with it
  ASSERT_TRUE(RunUntilScene("Home", 400));
  EXPECT_EQ(Current(attr::kItem, attr::kFloor), kFirstFloor);
  EXPECT_EQ(Current(attr::kItem, attr::kGold), 0.0f);
  EXPECT_FALSE(SaveExists("playerData.json"));
  EXPECT_TRUE(Death().isAlive);
}

TEST_F(RunLoopTest, TheOpenMenuHoldsTheFadesAndTheCountdown) {
  EnterBuiltFloor();
  auto* timer = engine::FindObjectOfType<LastTime>();
  engine::Image* overlay = Change().backImage.get();
  const float fadingIn = overlay->color.a;
  ASSERT_GT(fadingIn, 0.05f);

  Tap(SDLK_ESCAPE);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Hud().MenuImage->activeSelf());
  const float left = timer->lastTimeNum;
  const float alpha = overlay->color.a;
  eng().RunFrames(90);  // more than a countdown second
  EXPECT_EQ(timer->lastTimeNum, left);
  EXPECT_EQ(overlay->color.a, alpha);

  // The game pad closes it again: Start.
  Pad(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Hud().MenuImage->activeSelf());
  eng().RunFrames(70);
  EXPECT_LT(timer->lastTimeNum, left);

  // The exit's fade holds too, and the scene stays.
  StepOnTheChange();
  eng().RunFrames(20);
  ASSERT_TRUE(Change().isChange);
  Tap(SDLK_ESCAPE);
  const float exitAlpha = overlay->color.a;
  eng().RunFrames(90);
  EXPECT_EQ(eng().activeSceneName(), "Loop");
  EXPECT_EQ(overlay->color.a, exitAlpha);
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(RunUntilScene("Home"));
}

TEST_F(RunLoopTest, HealthRunningOutDuringTheExitFadeStillCountsTheFloorAndDoesNotTrapThePlayer) {
  EnterBuiltFloor();
  StepOnTheChange();
  eng().RunFrames(30);
  ASSERT_TRUE(Change().isChange);
  Stats().Attribute(attr::kBase, attr::kHP).Decrease(1e6f);
  ASSERT_TRUE(RunUntilScene("Home"));
  EXPECT_EQ(Current(attr::kItem, attr::kFloor), kFirstFloor + 1.0f);
  EXPECT_TRUE(Death().isAlive);
  // The file was written with no health left; the hub starts the player refilled instead of reloading itself.
  const engine::Ref<engine::GameObject> player(&Player());
  eng().RunFrames(300);
  EXPECT_TRUE(player);
  EXPECT_EQ(eng().activeSceneName(), "Home");
  EXPECT_EQ(Current(attr::kBase, attr::kHP), Stats().Attribute(attr::kBase, attr::kHP).MaxValue);
}

TEST_F(RunLoopTest, ASavedHealthOfZeroDoesNotSendEveryStartBackHome) {
  for (const char* scene : {"Home", "Loop"}) {
    SCOPED_TRACE(scene);
    // A save with no health left, as an interrupted exit or an old game could leave it.
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrame();
    Stats().Attribute(attr::kBase, attr::kHP).ChangeCurrent(0.0f);
    Change().dataSave->SavePlayerData();
    ASSERT_EQ(ReadSave("playerData.json")["<BaseAttribute>k__BackingField"][0]["currentValue"].get<float>(), 0.0f);

    ASSERT_TRUE(eng().LoadSceneNow(scene));
    const engine::Ref<engine::GameObject> player(&Player());
    eng().RunFrames(240);
    EXPECT_TRUE(player) << "the scene was loaded again";
    EXPECT_EQ(eng().activeSceneName(), scene);
    EXPECT_GT(Current(attr::kBase, attr::kHP), 0.0f);
    EXPECT_TRUE(Death().isAlive);
  }
}

TEST_F(RunLoopTest, KeysPressTheOnScreenButtonsSoTheSkillCostsManaAndWaitsItsCooldown) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(3);
  const float full = Current(attr::kBase, attr::kMP);
  const float cost = Current(attr::kBase, attr::kManaCost);
  ASSERT_GT(cost, 0.0f);
  Tap(SDLK_k);
  EXPECT_EQ(Current(attr::kBase, attr::kMP), full - cost);
  eng().RunFrames(5);
  Tap(SDLK_k);  // inside the cooldown: ignored, nothing charged
  EXPECT_EQ(Current(attr::kBase, attr::kMP), full - cost);
  Tap(SDLK_l);  // the back jump pays too
  EXPECT_EQ(Current(attr::kBase, attr::kMP), full - 2 * cost);
}

TEST_F(RunLoopTest, TheGamePadWalksThroughTheMenuAndPressesItsButtons) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(3);
  Pad(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Hud().MenuImage->activeSelf());
  // Focus the first button, go down one (new game) and back up (resume), then press it.
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Hud().MenuImage->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(eng().activeSceneName(), "Home");
  EXPECT_FALSE(eng().hasPendingSceneLoad());
}

TEST_F(RunLoopTest, EachSceneItsMusicAndOneFrameInTheBoxIsEnoughToGo) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(2);
  auto* recorder = eng().service<engine::Audio>().recorder();
  EXPECT_EQ(recorder->Count("hub_music"), 1);
  EXPECT_EQ(recorder->Count("dungeon_music"), 0);

  // In for one frame, then straight out again: the change, once begun, runs to the end.
  auto* body = Player().GetComponent<engine::Rigidbody2D>();
  const glm::vec2 start = body->position();
  StepOnTheChange();
  eng().RunFrame();
  ASSERT_TRUE(Change().isChange);
  body->SetPosition(start);
  ASSERT_TRUE(RunUntilScene("Loop"));
  EXPECT_EQ(eng().service<engine::Audio>().recorder()->Count("dungeon_crypt"), 1);  // the first depths' loop
}

TEST_F(RunLoopTest, TheFloorsLookAndMusicChangeAtTheFloorWhereTheNextDepthsBegin) {
  const auto floorSprite = [] {
    const auto* layer = engine::Engine::Get().scene().Find("Floor")->GetComponent<engine::TileLayer>();
    return layer->filledCells().empty() ? std::string() : layer->filledCells().front().tile->sprite;
  };
  auto* recorder = eng().service<engine::Audio>().recorder();
  struct Case {
    float floor;
    const char* sprite;
    const char* music;
  };
  for (const Case& c : {Case{9.0f, "dungeon_floorTile", "dungeon_crypt"}, Case{10.0f, "moss_floorTile", "dungeon_moss"},
                        Case{29.0f, "basalt_floorTile", "dungeon_basalt"}, Case{30.0f, "ice_floorTile", "dungeon_ice"},
                        Case{40.0f, "dungeon_floorTile", "dungeon_crypt"}}) {
    SCOPED_TRACE(c.floor);
    // The floor reached, as the hub saves it on the way down.
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrames(2);
    Stats().Attribute(attr::kItem, attr::kFloor).currentValue = c.floor;
    Change().dataSave->SavePlayerData();
    const int heard = recorder->Count(c.music);
    EnterBuiltFloor();
    EXPECT_EQ(floorSprite(), c.sprite);
    EXPECT_EQ(recorder->Count(c.music), heard + 1);
  }
}

TEST_F(RunLoopTest, TheExitCountsExactlyOneFloorEvenPastTheFloorsMaximum) {
  EnterBuiltFloor();
  CoreStats& floor = Stats().Attribute(attr::kItem, attr::kFloor);
  floor.currentValue = floor.MaxValue;
  const float top = floor.MaxValue;
  Change().dataSave->SavePlayerData();
  StepOnTheChange();
  ASSERT_TRUE(RunUntilScene("Home"));
  EXPECT_EQ(Current(attr::kItem, attr::kFloor), top + 1.0f);
}

TEST_F(RunLoopTest, ThreeFingersAtOnceMoveAttackAndUseTheSkillAndTheTouchAreaReachesPastTheArt) {
  EnterBuiltFloor();
  eng().RunFrames(150);  // the fade-in is over
  const engine::Canvas* canvas = engine::FindObjectOfType<UIHpBar>()->GetComponent<engine::Canvas>();
  auto centre = [&](const char* name) {
    const glm::vec4 r = canvas->ScreenRectOf(
        *canvas->transform().Find(std::string("SafeArea/") + name)->gameObject().GetComponent<engine::RectTransform>());
    return glm::vec2(r.x + r.z / 2, r.y + r.w / 2);
  };
  auto* input = Player().GetComponent<PlayerInputHandler>();
  const glm::vec2 stick = centre("Joystick");
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERDOWN, 1, 1, stick));
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERMOTION, 1, 1, stick + glm::vec2(90.0f, 0.0f)));
  // The second finger lands beside the drawn attack button, inside its larger touch area.
  const glm::vec4 art = canvas->ScreenRectOf(
      *canvas->transform().Find("SafeArea/AttackButton/Art")->gameObject().GetComponent<engine::RectTransform>());
  const glm::vec2 beside(art.x - 8.0f, art.y + art.w / 2);
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERDOWN, 1, 2, beside));
  eng().RunFrames(2);
  EXPECT_GT(input->RawmovementInput.x, 0.5f);
  EXPECT_TRUE(input->AttackInputs[primary]);
  // A third finger, the other thumb's second press: the skill goes down while the stick and attack are held.
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERDOWN, 1, 3, centre("SkillButton")));
  eng().RunFrames(1);
  EXPECT_TRUE(input->AttackInputs[skill]);
  EXPECT_TRUE(input->AttackInputs[primary]);
  EXPECT_GT(input->RawmovementInput.x, 0.5f);
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERUP, 1, 3, centre("SkillButton")));
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERUP, 1, 2, beside));
  engine::Input::Inject(engine::InputScript::MakeFinger(SDL_FINGERUP, 1, 1, stick));
  eng().RunFrames(2);
  EXPECT_FALSE(input->AttackInputs[primary]);
  EXPECT_EQ(input->RawmovementInput.x, 0.0f);
}

TEST_F(RunLoopTest, WeaponSetButtonsWaitForBothWeaponsToFinishAttacking) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(3);
  engine::GameObject* attackObject = engine::FindWithTag("Weapon");
  engine::GameObject* skillObject = engine::FindWithTag("SkillWeapon");
  ASSERT_TRUE(attackObject && skillObject);
  auto* attack = attackObject->GetComponent<WeaponGenerator>();
  auto* skill = skillObject->GetComponent<WeaponGenerator>();
  const auto sword = WeaponDataSO::Load("sword");
  const auto other = WeaponDataSO::Load("sword_skill");
  attack->data1 = other;
  skill->data1 = sword;
  UIHpBar* bar = &Hud();
  Weapon* attackWeapon = attackObject->GetComponent<Weapon>();
  Weapon* skillWeapon = skillObject->GetComponent<Weapon>();
  const auto attackBefore = attackWeapon->Data;
  const auto skillBefore = skillWeapon->Data;

  for (const auto& [attackIdle, skillIdle] :
       {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
    attackWeapon->isAttack = attackIdle;
    skillWeapon->isAttack = skillIdle;
    bar->ChangeWeapon2();
    EXPECT_EQ(attackWeapon->Data, attackBefore);
    EXPECT_EQ(skillWeapon->Data, skillBefore);
  }
  attackWeapon->isAttack = skillWeapon->isAttack = true;
  bar->ChangeWeapon2();
  EXPECT_EQ(attackWeapon->Data, other);
  EXPECT_EQ(skillWeapon->Data, sword);
}

}  // namespace
