// The furnished hub: every character stands in it, the round button serves as E does, and the weapon smith's
// unlock opens the next weapon set on the HUD.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <set>
#include <string>

#include "content/hud/developer_tools.h"
#include "core/base_stats.h"
#include "economy/guid_text.h"
#include "economy/npc.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

class HomeHubTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrames(2);
  }
  static BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  static CoreStats& Item(int index) { return Stats().Attribute(attr::kItem, index); }
  static engine::GameObject* Named(std::string_view name) {
    for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
      if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
  }
  void StandBeside(std::string_view character) {
    engine::GameObject* c = Named(character);
    ASSERT_TRUE(c) << character;
    engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(
        glm::vec2(c->transform().position()) + glm::vec2(0.0f, -0.7f));
    eng().RunFrames(2);
  }
  void PressE() {
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_e, true));
    eng().RunFrame();
    engine::Input::Inject(engine::InputScript::MakeKey(SDLK_e, false));
    eng().RunFrames(2);
  }
  static engine::Button* HudButton(std::string_view name) {
    engine::GameObject* go = Named(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(HomeHubTest, EveryServiceStandsInTheHub) {
  // A new game (floor 0): every trainer has something to teach, and the guide greets the newcomer.
  std::set<int> kinds;
  for (engine::GameObject* box : engine::FindGameObjectsWithTag("box"))
    if (const Npc* npc = box->GetComponent<Npc>()) kinds.insert(npc->NpcFunctionNum);
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  for (const char* name : {"npc_attack_trainer", "npc_hp_trainer", "npc_mp_trainer", "npc_defence_trainer",
                           "npc_stun_trainer", "npc_weapon_smith", "npc_potion_shop", "npc_key_buyer"})
    EXPECT_TRUE(Named(name)) << name;

  engine::Button* guideButton = HudButton("SmallSpButton");
  ASSERT_TRUE(guideButton);
  engine::GameObject* guide = Named("npc_guide");
  ASSERT_TRUE(guide) << "the first visit of a new game shows the guide";
  guide->SetActive(false);  // paged through to its end
  guideButton->Click();
  eng().RunFrame();
  EXPECT_TRUE(Named("npc_guide")) << "the spirit button calls the guide back";
}

TEST_F(HomeHubTest, TheRoundButtonServesAsEDoes) {
  Item(attr::kGold).ChangeCurrentAndMax(20.0f);
  StandBeside("npc_potion_shop");
  engine::Button* interact = HudButton("InteractButton");
  ASSERT_TRUE(interact);
  interact->Click();  // floor 0 counts as 1: ceil(1 x 5.02) = 6
  EXPECT_EQ(Item(attr::kSmallHPPotion).CurrentValue(), 1.0f);
  PressE();
  EXPECT_EQ(Item(attr::kSmallHPPotion).CurrentValue(), 2.0f);
  EXPECT_EQ(Item(attr::kGold).CurrentValue(), 8.0f);
}

TEST_F(HomeHubTest, TheWeaponSmithOpensTheNextWeaponSet) {
  EXPECT_FALSE(HudButton("WeaponSet1")) << "the item page shows first";
  engine::FindObjectOfType<UIHpBar>()->isItemOrWeaponMenu();  // 背包: the weapon page
  eng().RunFrame();
  engine::Button* first = HudButton("WeaponSet1");
  engine::Button* second = HudButton("WeaponSet2");
  engine::Button* third = HudButton("WeaponSet3");
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled()) << "locked until a slot is unlocked";
  EXPECT_TRUE(second->transform().Find("Locked")->gameObject().activeSelf());

  Item(attr::kGold).ChangeCurrentAndMax(150.0f);
  StandBeside("npc_weapon_smith");
  PressE();  // 1 x 1 x 100 gold
  EXPECT_EQ(Item(attr::kWeaponSlots).CurrentValue(), 1.0f);
  EXPECT_EQ(Item(attr::kGold).CurrentValue(), 50.0f);
  eng().RunFrame();
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(second->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(second->transform().Find("Locked")->gameObject().activeSelf());
  EXPECT_FALSE(third->enabled());
}

TEST_F(HomeHubTest, TheHelpListKeysComeOnlyWithADeveloperBuild) {
  // O and I write into and read from the asset folder: a player's build has no such keys.
  EXPECT_EQ(engine::FindObjectOfType<GuidText>() != nullptr, DeveloperTools());
}

}  // namespace
