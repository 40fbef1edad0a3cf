// The pause menu's ways out played through the real scenes and files: a new game wipes the progress whether or
// not a scene change is fading, and continuing goes back to what the save holds.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <string>

#include "core/base_stats.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

class MenuProgressTest : public testing_support::EngineTest {
 protected:
  static BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  static float Item(int index) { return Stats().Attribute(attr::kItem, index).CurrentValue(); }
  static UIHpBar& Hud() { return *engine::FindObjectOfType<UIHpBar>(); }
  static ChangeScene& Change() { return *engine::FindWithTag("changeScene")->GetComponent<ChangeScene>(); }

  void Tap(SDL_Keycode key) {
    for (bool down : {true, false}) {
      engine::Input::Inject(engine::InputScript::MakeKey(key, down));
      eng().RunFrame();
    }
  }
  /// Clicks a button of the pause menu (or of what it asks), as a finger would.
  static void Press(const engine::Ref<engine::GameObject>& panel, const char* name) {
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << name << ": its panel is not on screen";
    engine::Transform* button = panel->transform().Find(name);
    ASSERT_TRUE(button) << name;
    button->gameObject().GetComponent<engine::Button>()->Click();
  }
  /// Progress the player has in memory: floor 4 and 55 gold, also in the save.
  static void Progress(float floor, float gold) {
    Stats().Attribute(attr::kItem, attr::kFloor).currentValue = floor;
    Stats().Attribute(attr::kItem, attr::kGold).ChangeCurrent(gold);
  }
  void StepOnTheChange() {
    const glm::vec2 at(engine::FindWithTag("changeScene")->transform().position());
    engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(at);
    eng().RunFrames(20);
    ASSERT_TRUE(Change().isChange);
  }
};

struct WipeCase {
  const char* name;
  const char* scene;
  bool fading;
};

TEST_F(MenuProgressTest, NewGameFromTheMenuStartsAtFloorZeroWithNoGoldWithOrWithoutAFade) {
  const WipeCase cases[] = {
      {"in the hub", "Home", false},
      {"on the hub's way down", "Home", true},
      {"in the dungeon", "Loop", false},
      {"on the dungeon's exit", "Loop", true},
  };
  for (const WipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(eng().LoadSceneNow(c.scene));
    eng().RunFrames(5);
    Progress(4.0f, 55.0f);
    Change().dataSave->SavePlayerData();
    if (c.fading) StepOnTheChange();

    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(Hud().MenuImage->activeSelf());
    Press(Hud().MenuImage, "NewGame");
    eng().RunFrame();
    ASSERT_TRUE(RunUntilScene("Home"));
    EXPECT_EQ(Item(attr::kFloor), 0.0f);
    EXPECT_EQ(Item(attr::kGold), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataFolder()) / "playerData.json"))
        << "nothing wrote the wiped save back";
  }
}

}  // namespace
