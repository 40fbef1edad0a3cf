// The furnished hub: every character stands in it, the round button serves as E does, and the weapon smith's
// unlock opens the next weapon set on the HUD.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <set>
#include <string>

#include "content/hud/developer_tools.h"
#include "content/scenes/hub_characters.h"
#include "core/base_stats.h"
#include "economy/guid_text.h"
#include "economy/instantiate_npc.h"
#include "economy/npc.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hub_presence.h"
#include "shell/data_save_manager.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

// Loads the hub scene anew for each test and plays it through the engine: the player's body is set
// beside a character, a key event or a button click asks for its service, and the stats and the
// HUD are read back. The helpers look up stats and objects by tag or name at each call, so they
// keep working after the scene is loaded again. The player has to be in place before the press,
// and frames run in between so that the scene can take up the change.
class HomeHubTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(eng().LoadSceneNow("Home"));
    eng().RunFrames(2);
  }
  static BaseStats& Stats() { return *engine::FindWithTag("GameData")->GetComponent<BaseStats>(); }
  static CoreStats& Item(int index) { return Stats().Attribute(attr::kItem, index); }
  // Skips inactive objects, so null can also mean that the object exists but is hidden; the guide
  // and weapon page tests rest on that.
  static engine::GameObject* Named(std::string_view name) {
    for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
      if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
  }
  // A failed assertion in here leaves only this helper, and the calling test goes on.
  void StandBeside(std::string_view character) {
    engine::GameObject* c = Named(character);
    ASSERT_TRUE(c) << character;
    engine::FindWithTag("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition(
        glm::vec2(c->transform().position()) + glm::vec2(0.0f, -0.7f));
    eng().RunFrames(2);
  }
  // One whole press: the key is down for one frame and up for the next two, so a second call
  // counts as a new press.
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

TEST_F(HomeHubTest, EveryServiceStandsInTheHubOnOneOfTwoVisitsRunning) {
  // A new game, then the visit one floor deeper: every trainer has something to teach, and the spots' rotation
  // brings each of them on one of the two.
  std::set<int> kinds;
  std::set<std::string> names;
  // Copied as a number, because the stats are loaded again with the scene inside the loop.
  const float first = Item(attr::kFloor).CurrentValue();
  for (const float floor : {first, first + 1.0f}) {
    // SetUp has already loaded the first visit. The second pass saves the deeper floor before
    // loading, so that the new scene has it to read.
    if (floor > first) {
      Item(attr::kFloor).ChangeCurrent(floor);
      engine::FindWithTag("data")->GetComponent<DataSaveManager>()->SavePlayerData();
      ASSERT_TRUE(eng().LoadSceneNow("Home"));
      eng().RunFrames(2);
    }
    // Gathered over both visits, so a character may miss one of them.
    for (engine::GameObject* box : engine::FindGameObjectsWithTag("box"))
      if (const Npc* npc = box->GetComponent<Npc>()) {
        kinds.insert(npc->NpcFunctionNum);
        names.insert(box->name());
      }
  }
  // Compares whole sets: a missing service fails, and so does a number outside 0 to 8.
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  const auto* spawner = engine::FindObjectOfType<InstantiateNpc>();
  ASSERT_TRUE(spawner);
  int eligible = 0;
  // Eligibility is judged by the second visit's stats, the names come from both visits.
  for (const NpcTemplate& t : spawner->npcPer)
    if (InstantiateNpc::Eligible(t, Stats())) {
      ++eligible;
      EXPECT_TRUE(names.contains(t.templateName)) << t.templateName;
    }
  EXPECT_GE(eligible, 9) << "all but the speed trainer, whose limit a new character has reached";
  for (const char* name : {"npc_potion_shop", "npc_key_buyer"}) EXPECT_TRUE(Named(name)) << name;
}

TEST_F(HomeHubTest, TheGuideGreetsANewGameAndItsButtonCallsItBack) {
  engine::Button* guideButton = HudButton("SmallSpButton");
  ASSERT_TRUE(guideButton);
  engine::GameObject* guide = Named("npc_guide");
  ASSERT_TRUE(guide) << "the first visit of a new game shows the guide";
  // From here Named no longer finds the guide, so finding it after the click shows that the button
  // made it active again.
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
  interact->Click();  // floor 0 counts as 1: ceil(1 x 1.52) = 2
  EXPECT_EQ(Item(attr::kSmallHPPotion).CurrentValue(), 1.0f);
  PressE();
  EXPECT_EQ(Item(attr::kSmallHPPotion).CurrentValue(), 2.0f);
  // Two potions at 2 gold each: 20 - 2 - 2 = 16, so the click and the key each bought exactly
  // once.
  EXPECT_EQ(Item(attr::kGold).CurrentValue(), 16.0f);
}

TEST_F(HomeHubTest, TheWeaponSmithOpensTheNextWeaponSet) {
  EXPECT_FALSE(HudButton("WeaponSet1")) << "the item page shows first";
  engine::FindObjectOfType<UIHpBar>()->isItemOrWeaponMenu();  // 背包: the weapon page
  eng().RunFrame();
  // Taken while the weapon page is open, since HudButton finds nothing on a hidden page; the
  // pointers then serve for the checks before and after the purchase.
  engine::Button* first = HudButton("WeaponSet1");
  engine::Button* second = HudButton("WeaponSet2");
  engine::Button* third = HudButton("WeaponSet3");
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first->enabled());
  EXPECT_FALSE(second->enabled()) << "locked until a slot is unlocked";
  EXPECT_TRUE(second->transform().Find("Locked")->gameObject().activeSelf());

  Item(attr::kGold).ChangeCurrentAndMax(150.0f);
  // This visit's rotation may have left the smith out; then one is made at a free spot, under the
  // name StandBeside looks for.
  ASSERT_TRUE(hub_testing::EnsureHubCharacter("weapon_smith"));
  StandBeside("npc_weapon_smith");
  PressE();  // 1 x 1 x 100 gold
  EXPECT_EQ(Item(attr::kWeaponSlots).CurrentValue(), 1.0f);
  EXPECT_EQ(Item(attr::kGold).CurrentValue(), 50.0f);
  eng().RunFrame();
  EXPECT_TRUE(second->enabled());
  EXPECT_TRUE(second->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(second->transform().Find("Locked")->gameObject().activeSelf());
  // One unlocked slot opens one more set, not all of them.
  EXPECT_FALSE(third->enabled());
}

// The equality works both ways: a developer build must have the component, and any other build
// must not.
TEST_F(HomeHubTest, TheHelpListKeysComeOnlyWithADeveloperBuild) {
  // O and I write into and read from the asset folder: a player's build has no such keys.
  EXPECT_EQ(engine::FindObjectOfType<GuidText>() != nullptr, DeveloperTools());
}

}  // namespace
