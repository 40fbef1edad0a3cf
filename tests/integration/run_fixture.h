#pragma once
// The real hub and dungeon scenes with their files, and the few moves a player makes in them: keys, a click on
// a panel's button, a step onto the scene change.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>

#include "core/base_stats.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "shell/change_scene.h"
#include "shell/death_att.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace run_testing {

class RunTest : public testing_support::EngineTest {
 protected:
  static BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  static float Item(int index) { return Stats().Attribute(attr::kItem, index).CurrentValue(); }
  static float Hp() { return Stats().Attribute(attr::kBase, attr::kHP).CurrentValue(); }
  static DeathAtt& Death() { return *engine::FindWithTag("data")->GetComponent<DeathAtt>(); }
  static UIHpBar& Hud() { return *engine::FindObjectOfType<UIHpBar>(); }
  static ChangeScene& Change() { return *engine::FindWithTag("changeScene")->GetComponent<ChangeScene>(); }

  void Tap(SDL_Keycode key) {
    for (bool down : {true, false}) {
      engine::Input::Inject(engine::InputScript::MakeKey(key, down));
      eng().RunFrame();
    }
  }
  /// Clicks the button `name` of `panel`, as a finger would; fails when the panel or the button is not shown.
  static void Press(const engine::Ref<engine::GameObject>& panel, const char* name) {
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << name << ": its panel is not on screen";
    engine::Transform* button = panel->transform().Find(name);
    ASSERT_TRUE(button && button->gameObject().activeInHierarchy()) << name << " is not on screen";
    button->gameObject().GetComponent<engine::Button>()->Click();
  }
  /// Puts the player on the scene change and lets its fade begin.
  void StepOnTheChange() {
    const glm::vec2 at(engine::FindWithTag("changeScene")->transform().position());
    engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(at);
    eng().RunFrames(20);
    ASSERT_TRUE(Change().isChange);
  }
  bool SaveExists(const char* name) const {
    return std::filesystem::exists(std::filesystem::path(dataFolder()) / name);
  }
};

}  // namespace run_testing
