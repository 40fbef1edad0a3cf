// The hub's characters: their bubbles, their services, their limits, the guide and the chests.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "engine/object/time.h"

#include "economy/guide_pages.h"
#include "economy/npc_function.h"
#include "engine/settings/settings.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "economy/npc_kind.h"
#include "economy_fixture.h"
#include "engine/ui/text.h"
#include "support/core_rig.h"

namespace {
using economy_test::EconomyTest;
using namespace npc_kind;

// Puts characters around the player, presses the service button and compares gold, attributes,
// bubbles and chests with what is expected. An Npc notices the player and fills its bubble during
// a frame; NpcFunction then serves those in reach when Function() is called, which is why Press()
// runs a frame first. Prices and gains come from the served attribute's attCoefficient and
// AddValue and from the character's NpcConsume, with the floor added for shops and buyers. The
// tests therefore set these numbers by hand before they press.
class Npcs : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    service = engine::CreateGameObject("NpcFunction")->AddComponent<NpcFunction>();
  }
  /// A character with a bubble and a label.
  Npc* Character(int kind, int attNum, glm::vec2 at = {0.5f, 0.0f}) {
    Npc* n = MakeNpc(kind, at, attNum);
    engine::GameObject* bubble = engine::CreateGameObject("Bubble", &n->transform());
    n->dioTalk = bubble;
    n->dioTmp = engine::CreateGameObject("Text", &bubble->transform())->AddComponent<engine::Text>();
    // Hidden at first, so a bubble found active was opened by the character itself.
    bubble->SetActive(false);
    return n;
  }
  /// One frame (the characters notice the player), then the press.
  void Press() {
    eng().RunFrame();
    service->Function();
  }
  NpcFunction* service = nullptr;
};

TEST_F(Npcs, BubblesShowOfferAndPrice) {
  // Below floor 1 the trades multiply by 1 and not by the floor: the buyer offers 3 x 8 = 24, not
  // 12. The shop asks a little over 2 x 10, rounded up to 21.
  SetFloor(0.5f);
  player.Item(attr::kSmallHPPotion).attCoefficient = 10.0f;
  // AddValue counts the lessons and drives both numbers. The gain is coefficient 2 x count 3 x
  // amount 2 = 12 points; the price grows with the square of the count, 2 x 3 x 3 = 18 for an
  // NpcConsume of 10.
  player.Base(attr::kAttack).AddValue = 3;
  player.Base(attr::kAttack).attCoefficient = 2.0f;
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(3.0f);
  // The cooldown lesson is priced in proportion to the count, without the square: 30 x 2 = 60.
  player.Base(attr::kSkillCD).AddValue = 2;
  // The buff trainer's gain is 0.25 x 2 = 0.5 and its price 15 x 2 = 30.
  player.Buff(attr::kStunStrength).AddValue = 2;
  player.Buff(attr::kStunStrength).attCoefficient = 0.25f;
  // The unlocker multiplies base price, count and coefficient: 100 x 2 x 1.2 = 240.
  player.Item(attr::kWeaponSlots).AddValue = 2;
  player.Item(attr::kWeaponSlots).attCoefficient = 1.2f;
  player.Item(attr::kItemKey).attCoefficient = 8.0f;
  struct Case {
    int kind, att, consume, amount, cap;
    std::string text;
  } cases[] = {
      {kShop, attr::kSmallHPPotion, 2, 1, 30, "卖货需要21金币\n按<sprite=\"button\" index=42>购买"},
      {kBaseTrainer, attr::kAttack, 10, 2, 80, "卖货12.00点，需要18金币\n按<sprite=\"button\" index=42>提升"},
      {kBaseTrainer, attr::kSkillCD, 30, 1, 1, "卖货2.0点，需要60金币\n按<sprite=\"button\" index=42>提升"},
      {kBuffTrainer, attr::kStunStrength, 15, 1, 6, "卖货0.5点，需要30金币\n按<sprite=\"button\" index=42>提升"},
      {kUnlocker, attr::kWeaponSlots, 100, 1, 3, "卖货需要240金币\n按<sprite=\"button\" index=42>开启"},
      {kBuyer, attr::kItemKey, 3, 1, 30, "卖货我可以给你24金币\n按<sprite=\"button\" index=42>出售"},
      {kItemChest, 0, 1, 0, 0, "宝箱里的金币随层数而来\n到达地下1层后再来开启"},  // floor 0.5: coins worth 0
  };
  for (const Case& c : cases) {
    Npc* n = Character(c.kind, c.att);
    n->dioContent = "卖货";
    n->NpcConsume = c.consume;
    n->attAddValue = c.amount;
    n->MaxAttCanAdd = c.cap;
    eng().RunFrame();
    EXPECT_TRUE(n->dioTalk->activeSelf()) << c.kind;
    EXPECT_EQ(n->dioTmp->text(), c.text) << "kind " << c.kind;
    // Removed before the next case, since the characters share the same place beside the player.
    engine::Destroy(&n->gameObject());
  }
}

TEST_F(Npcs, BubbleHidesWhenThePlayerWalksAway) {
  // 0.9 is still within reach and 3.0 is not; the bubble and PlayerCol follow on the next frame.
  Npc* n = Character(kShop, attr::kSmallHPPotion, {0.9f, 0.0f});
  eng().RunFrame();
  EXPECT_TRUE(n->dioTalk->activeSelf());
  EXPECT_TRUE(n->PlayerCol);
  n->transform().SetPosition({3.0f, 0.0f, 0.0f});
  eng().RunFrame();
  EXPECT_FALSE(n->dioTalk->activeSelf());
  EXPECT_FALSE(n->PlayerCol);
}

TEST_F(Npcs, OnePressServesEveryCharacterInReach) {
  SetFloor(1.0f);
  Gold().ChangeCurrentAndMax(100.0f);
  player.Item(attr::kSmallHPPotion).attCoefficient = 5.0f;
  player.Item(attr::kSmallMPPotion).attCoefficient = 5.0f;
  for (int att : {attr::kSmallHPPotion, attr::kSmallMPPotion}) {
    // One shop on either side of the player, both in reach, so a service that stopped at the first
    // one found would leave a potion counter at 0.
    Npc* shop = Character(kShop, att, {att == attr::kSmallHPPotion ? 0.6f : -0.6f, 0.0f});
    shop->NpcConsume = 1;
    // One purchase hands over two potions for the 6 gold; the amount does not enter the shop's
    // price.
    shop->attAddValue = 2;
    shop->MaxAttCanAdd = 30;
  }
  Npc* far = Character(kShop, attr::kBigHPPotion, {3.0f, 0.0f});
  far->NpcConsume = 1;
  far->attAddValue = 1;
  Press();
  EXPECT_EQ(player.Item(attr::kSmallHPPotion).CurrentValue(), 2.0f);
  EXPECT_EQ(player.Item(attr::kSmallMPPotion).CurrentValue(), 2.0f);
  EXPECT_EQ(player.Item(attr::kBigHPPotion).CurrentValue(), 0.0f);
  EXPECT_EQ(Gold().CurrentValue(), 100.0f - 2 * 6.0f);  // ceil(1 x 5.02) each
  // The list holds the far shop as well, so being listed does not mean being served.
  EXPECT_EQ(service->npc.size(), 3u);
}

TEST_F(Npcs, NotEnoughGoldChangesNothing) {
  SetFloor(1.0f);
  Gold().ChangeCurrentAndMax(5.0f);
  // The count of 3 makes the price 2 x 3 x 3 = 18, well above the 5 gold held.
  player.Base(attr::kHP).AddValue = 3;
  Npc* trainer = Character(kBaseTrainer, attr::kHP);
  trainer->NpcConsume = 10;  // 18 gold
  trainer->attAddValue = 1;
  trainer->MaxAttCanAdd = 500;
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 5.0f);
  EXPECT_EQ(player.Base(attr::kHP).MaxValue, 100.0f);
  // The count must stay too: had the refused lesson raised it, the next one would cost 2 x 4 x 4 =
  // 32.
  EXPECT_EQ(player.Base(attr::kHP).AddValue, 3);
}

TEST_F(Npcs, APausedGameServesNoOneUntilItResumes) {
  SetFloor(1.0f);
  Gold().ChangeCurrentAndMax(100.0f);
  player.Item(attr::kSmallHPPotion).attCoefficient = 5.0f;
  Npc* shop = Character(kShop, attr::kSmallHPPotion);
  shop->NpcConsume = 1;
  shop->attAddValue = 1;
  shop->MaxAttCanAdd = 30;
  // Frames still run at time scale 0, so the character is there to be served and the refusal comes
  // from the pause.
  engine::Time::SetTimeScale(0.0f);  // the pause menu is open
  Press();
  EXPECT_EQ(player.Item(attr::kSmallHPPotion).CurrentValue(), 0.0f);
  EXPECT_EQ(Gold().CurrentValue(), 100.0f);
  engine::Time::SetTimeScale(1.0f);
  Press();
  // One potion and not two: the press made during the pause was dropped, not saved up for later.
  EXPECT_EQ(player.Item(attr::kSmallHPPotion).CurrentValue(), 1.0f);
}

TEST_F(Npcs, TrainersRaiseTheirAttributeAndPricesGrow) {
  Gold().ChangeCurrentAndMax(1000.0f);
  player.Base(attr::kHP).AddValue = 1;
  player.Base(attr::kHP).attCoefficient = 10.0f;
  Npc* trainer = Character(kBaseTrainer, attr::kHP);
  trainer->NpcConsume = 10;
  trainer->attAddValue = 1;
  trainer->MaxAttCanAdd = 500;
  Press();  // A = 1: 2 gold, +10
  Press();  // A = 2: 8 gold, +20
  EXPECT_EQ(Gold().CurrentValue(), 990.0f);
  // A lesson raises the maximum together with the current value, 100 + 10 + 20 = 130. With the
  // maximum left at 100 the gain would have nowhere to go.
  EXPECT_EQ(player.Base(attr::kHP).MaxValue, 130.0f);
  EXPECT_EQ(player.Base(attr::kHP).CurrentValue(), 130.0f);
  EXPECT_EQ(player.Base(attr::kHP).AddValue, 3);
}

TEST_F(Npcs, CooldownTrainerLowersUntilItsFloorThenLeaves) {
  Gold().ChangeCurrentAndMax(1000.0f);
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(3.0f);
  player.Base(attr::kSkillCD).AddValue = 1;
  Npc* sage = Character(kBaseTrainer, attr::kSkillCD);
  sage->NpcConsume = 50;
  sage->attAddValue = 1;
  // For the cooldown MaxAttCanAdd is the lowest value allowed, so the single step from 3 to 2 uses
  // up this trainer.
  sage->MaxAttCanAdd = 2;
  Press();
  EXPECT_EQ(player.Base(attr::kSkillCD).CurrentValue(), 2.0f);
  EXPECT_EQ(Gold().CurrentValue(), 950.0f);
  EXPECT_EQ(player.Base(attr::kSkillCD).AddValue, 2);
  // The trainer withdraws in its own frame and not during the press, so one more frame is needed
  // to see it gone.
  eng().RunFrame();
  EXPECT_FALSE(sage->gameObject().activeSelf()) << "exhausted at its floor";
}

TEST_F(Npcs, BuffTrainerAndItsLimit) {
  Gold().ChangeCurrentAndMax(1000.0f);
  CoreStats& stun = player.Buff(attr::kStunStrength);
  stun.AddValue = 1;
  stun.attCoefficient = 0.5f;
  Npc* trainer = Character(kBuffTrainer, attr::kStunStrength);
  trainer->NpcConsume = 10;
  trainer->MaxAttCanAdd = 3;
  Press();  // +0.5 for 10
  // The limit is tested before a lesson and does not cut the gain: at 2.5 the trainer still
  // serves, and the value ends at 3.5, above the limit of 3.
  Press();  // +1.0 for 20
  EXPECT_FLOAT_EQ(stun.CurrentValue(), 3.5f);
  EXPECT_EQ(Gold().CurrentValue(), 970.0f);
  eng().RunFrame();
  EXPECT_FALSE(trainer->gameObject().activeSelf());
}

TEST_F(Npcs, UnlockerPricesGrowWithEveryUnlock) {
  Gold().ChangeCurrentAndMax(1000.0f);
  CoreStats& slots = player.Item(attr::kWeaponSlots);
  slots.AddValue = 1;
  slots.attCoefficient = 1.0f;
  Npc* smith = Character(kUnlocker, attr::kWeaponSlots);
  smith->NpcConsume = 100;
  smith->MaxAttCanAdd = 3;
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 900.0f);
  EXPECT_EQ(slots.AddValue, 2);
  EXPECT_FLOAT_EQ(slots.attCoefficient, 1.2f);
  // The second unlock costs 100 x 2 x 1.2 = 240, taking the gold from 900 to 660. Both the count
  // and the coefficient grew with the first one, the latter by 0.2.
  Press();
  EXPECT_NEAR(Gold().CurrentValue(), 660.0f, 1e-3f);
  EXPECT_EQ(slots.CurrentValue(), 2.0f);
  EXPECT_NEAR(slots.attCoefficient, 1.4f, 1e-6f);
}

TEST_F(Npcs, BuyerPaysWhatItOffersEvenWithGoldAtItsMaximum) {
  // A newcomer who has spent nothing holds gold at its running maximum; the sale still pays the offer.
  SetFloor(0.0f);
  // Current and maximum are both 20 here, so a sale that raised the current value alone would be
  // cut off at 20.
  Gold().ChangeCurrentAndMax(20.0f);
  player.Item(attr::kItemKey).ChangeCurrent(2.0f);
  player.Item(attr::kItemKey).attCoefficient = 8.0f;
  Npc* buyer = Character(kBuyer, attr::kItemKey);
  buyer->dioContent = "一把钥匙，";
  buyer->NpcConsume = 1;
  buyer->attAddValue = 1;
  buyer->MaxAttCanAdd = 30;
  Press();
  EXPECT_EQ(buyer->dioTmp->text(), "一把钥匙，我可以给你8金币\n按<sprite=\"button\" index=42>出售");
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 1.0f);
  EXPECT_EQ(Gold().CurrentValue(), 28.0f);
  EXPECT_EQ(Gold().MaxValue, 28.0f) << "gold and its maximum rise together, as with a coin pile";
  // From floor 1 on, the offer is multiplied by the floor: 1 x 8 x 4 = 32, and 28 + 32 = 60. This
  // sale takes the last key.
  SetFloor(4.0f);
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 60.0f);
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 60.0f) << "no key, no sale";
}

TEST_F(Npcs, AGoldChestOnFloorZeroKeepsItsKeysAndSaysWhy) {
  // Every coin pile is worth nothing on floor 0: the chest would take keys for nothing.
  core_test::RegisterCoreTestTemplates();
  // The service drops piles from this list, and its third entry is the large one counted below.
  service->dropMoney = {core_test::kGoldTemplates[0], core_test::kGoldTemplates[1], core_test::kGoldTemplates[2]};
  player.Item(attr::kItemKey).ChangeCurrent(2.0f);
  Npc* chest = Character(kItemChest, 0);
  chest->NpcConsume = 2;
  chest->isHomeNpc = true;
  auto* animator = chest->gameObject().AddComponent<engine::Animator>();
  // 0.9 is still floor 0 to the chest; the coins gain worth from 1.0 on.
  SetFloor(0.9f);
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 2.0f);
  EXPECT_EQ(core_test::CountNamed(core_test::kGoldTemplates[2]), 0);
  EXPECT_FALSE(animator->GetBool("open"));
  EXPECT_EQ(chest->dioTmp->text(), "宝箱里的金币随层数而来\n到达地下1层后再来开启");
  SetFloor(1.0f);
  Press();
  // The bubble was rewritten in the frame before the press, so the invitation replaces the refusal
  // as soon as the floor allows it.
  EXPECT_EQ(chest->dioTmp->text(), "按<sprite=\"button\" index=42>开启");
  // For a chest NpcConsume is the number of keys it takes, here both of them.
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 0.0f);
  EXPECT_EQ(core_test::CountNamed(core_test::kGoldTemplates[2]), 1);
  EXPECT_TRUE(animator->GetBool("open"));
}

TEST_F(Npcs, TheShopChargesForTheFloorUnrounded) {
  SetFloor(2.5f);  // truncated or rounded, the floor would ask 21 or 31
  Gold().ChangeCurrentAndMax(100.0f);
  player.Item(attr::kSmallHPPotion).attCoefficient = 10.0f;
  Npc* shop = Character(kShop, attr::kSmallHPPotion);
  shop->NpcConsume = 1;
  shop->attAddValue = 1;
  shop->MaxAttCanAdd = 30;
  Press();
  // 2.5 x 10.05 = 25.125, rounded up once at the end to 26. The bubble has to quote the same 26
  // that is charged.
  EXPECT_EQ(Gold().CurrentValue(), 74.0f);  // ceil(2.5 x 10.05)
  EXPECT_EQ(shop->dioTmp->text(), "需要26金币\n按<sprite=\"button\" index=42>购买");
}

TEST_F(Npcs, TrainersAndUnlockersStopAtTheirLimits) {
  // Each case: the attribute one step short of the limit serves once, at the limit it charges nothing and
  // the character leaves.
  struct Case {
    // For the unlocker the maximum of 4 lies above the limit of 3, so it is the limit that stops
    // it. The cooldown's limit lies below its start, as it is taught downwards.
    int kind, list, att;
    float start, limit, max;
  } cases[] = {
      {kBaseTrainer, attr::kBase, attr::kDefence, 29.0f, 30.0f, 100.0f},
      {kBaseTrainer, attr::kBase, attr::kSkillCD, 2.0f, 1.0f, 2.0f},
      {kBuffTrainer, attr::kBuff, attr::kStunStrength, 5.0f, 6.0f, 5.0f},
      {kUnlocker, attr::kItem, attr::kWeaponSlots, 2.0f, 3.0f, 4.0f},
  };
  for (const Case& c : cases) {
    Gold().ChangeCurrentAndMax(10000.0f);
    CoreStats& a = player.stats->Attribute(c.list, c.att);
    a.ChangeCurrentAndMax(c.max);
    // Must follow the line above, which sets the current value to the maximum as well: defence
    // would otherwise start at 100 and not at 29.
    a.ChangeCurrent(c.start);
    // With count, coefficient and amount all 1, a lesson moves the value by exactly 1, which lands
    // on the limit.
    a.AddValue = 1;
    a.attCoefficient = 1.0f;
    Npc* n = Character(c.kind, c.att);
    n->NpcConsume = 10;
    n->attAddValue = 1;
    n->MaxAttCanAdd = static_cast<int>(c.limit);
    Press();
    EXPECT_EQ(a.CurrentValue(), c.limit) << "kind " << c.kind << " att " << c.att;
    EXPECT_LT(Gold().CurrentValue(), 10000.0f) << "kind " << c.kind;
    EXPECT_EQ(a.AddValue, 2);
    const float paid = Gold().CurrentValue();
    // The frame inside this press lets the character see that its limit is reached and leave, so
    // the call that follows finds nobody to serve.
    Press();
    EXPECT_EQ(a.CurrentValue(), c.limit) << "kind " << c.kind;
    EXPECT_EQ(Gold().CurrentValue(), paid) << "kind " << c.kind;
    EXPECT_EQ(a.AddValue, 2) << "kind " << c.kind;
    EXPECT_FALSE(n->gameObject().activeSelf()) << "kind " << c.kind;
    engine::Destroy(&n->gameObject());
    eng().RunFrame();
  }
}

TEST_F(Npcs, TheUnlockerStopsAtTheCountersMaximumBelowItsLimit) {
  Gold().ChangeCurrentAndMax(10000.0f);
  CoreStats& slots = player.Item(attr::kWeaponSlots);
  // The counter is full at 2 while the smith's own limit is 4. A sale would take gold and raise
  // the price without opening a slot.
  slots.ChangeCurrentAndMax(2.0f);
  slots.AddValue = 1;
  slots.attCoefficient = 1.0f;
  Npc* smith = Character(kUnlocker, attr::kWeaponSlots);
  smith->NpcConsume = 10;
  smith->MaxAttCanAdd = 4;
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 10000.0f) << "a full counter is not sold again";
  EXPECT_EQ(slots.AddValue, 1);
  // Leaving depends on the limit alone, so a smith who cannot sell for this other reason stays.
  EXPECT_TRUE(smith->gameObject().activeSelf()) << "its limit is not reached";
}

TEST_F(Npcs, DungeonChestsOpenOnceHubChestsAgain) {
  core_test::RegisterCoreTestTemplates();
  service->dropMoney = {core_test::kGoldTemplates[0], core_test::kGoldTemplates[1], core_test::kGoldTemplates[2]};
  service->fixPos = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
  SetFloor(1.0f);
  player.Item(attr::kItemKey).ChangeCurrent(5.0f);
  Npc* dungeonChest = Character(kItemChest, 0, {0.5f, 0.0f});
  dungeonChest->NpcConsume = 1;
  // Any layer but 0 will do here, so that the change to 0 on opening can be seen.
  dungeonChest->gameObject().SetLayer(9);
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 4.0f);
  EXPECT_EQ(dungeonChest->gameObject().layer(), 0);
  // An empty mask matches no layer: the opened chest can no longer notice the player, and that is
  // what makes it open once only.
  EXPECT_EQ(dungeonChest->WhatIsPlayer, 0);
  const int drops = core_test::CountNamed(core_test::kGoldTemplates[2]);
  EXPECT_EQ(drops, 1) << "the large pile drops at every roll";
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 4.0f) << "out of reach once opened";

  dungeonChest->isHomeNpc = true;  // now a hub chest, as fresh
  // Opening cleared the mask, so it has to be set again before the same chest can serve as a hub
  // chest.
  dungeonChest->WhatIsPlayer = engine::LayerBit(economy_test::kPlayerLayer);
  Press();
  // Two presses take two keys, from 4 to 2, because a hub chest keeps its mask.
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 2.0f);
  EXPECT_EQ(dungeonChest->WhatIsPlayer, engine::LayerBit(economy_test::kPlayerLayer));
}

TEST_F(Npcs, ChestWithoutKeysStaysShut) {
  Npc* chest = Character(kMedicineChest, 0);
  chest->NpcConsume = 1;
  chest->dioTmp->SetText("scene text");
  Press();
  // An opened chest outside the hub would have lost its mask; here it is unchanged, so the chest
  // did not open.
  EXPECT_EQ(chest->WhatIsPlayer, engine::LayerBit(economy_test::kPlayerLayer));
  EXPECT_EQ(chest->dioTmp->text(), "scene text") << "a medicine chest keeps the scene's bubble";
}

TEST_F(Npcs, GuidePagesThroughThenHidesAndStartsAgain) {
  SetFloor(1.0f);
  Npc* guide = Character(kGuide, 0);
  // The expected text is built with GuidePageWithKeys(), so this test is about the turning of
  // pages. The wording with its keys is checked in the keyboard test.
  const auto shown = [&](std::size_t page) {
    return GuidePageWithKeys(page, guide->guidText[page], KeyboardPlatform());
  };
  eng().RunFrame();
  EXPECT_EQ(guide->dioTmp->text(), shown(0));
  for (int page = 1; page < 10; ++page) {
    Press();
    // The frame inside Press() comes before the page is turned, so the bubble shows the new page
    // after this further frame.
    eng().RunFrame();
    EXPECT_EQ(guide->guidTextNum, page);
    EXPECT_EQ(guide->dioTmp->text(), shown(static_cast<std::size_t>(page)));
  }
  // Nine presses led from page 0 to page 9. The tenth hides the guide and sets its page back to 0,
  // so that it begins anew when shown again.
  Press();  // past the last page
  EXPECT_FALSE(guide->gameObject().activeSelf());
  EXPECT_EQ(guide->guidTextNum, 0);
  guide->gameObject().SetActive(true);
  eng().RunFrame();
  EXPECT_EQ(guide->dioTmp->text(), shown(0));
}

TEST_F(Npcs, OnAKeyboardTheGuidesTipsNameTheKeysAsThePlayerSetThem) {
  const auto& pages = GuidePages();
  struct Case {
    std::size_t page;
    std::string text;
  } cases[] = {
      {0, "点击<sprite=\"Help\" index=0>（H键），打开<color=red>帮助界面</color>，可了解如何游戏"},
      {1,
       "点击<sprite=\"Menu\" index=0>（Esc键），打开<color=red>菜单</color>，可<color=red>重新开始</color>、"
       "<color=red>读档</color>，或<color=red>退出游戏</color>"},
      {4, "点击<sprite=\"button\" index=87>（J键），进行<color=red>普通攻击</color>"},
      {7, "头顶显示<sprite=\"button\" index=42>（E键），可进行<color=red>交互</color>"},
      {8,
       "左下角<sprite=\"Panel\" index=0>（或WASD / 方向键）为<color=red>摇杆</color>，"
       "<color=red>控制移动和技能</color>释放的方向"},
      {9, pages[9]},  // the spirit button has no key
  };
  // Each page is built both ways: with the keyboard flag the key names are put in after the icon,
  // and without it the page must come back unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(GuidePageWithKeys(c.page, pages[c.page], true), c.text) << c.page;
    EXPECT_EQ(GuidePageWithKeys(c.page, pages[c.page], false), pages[c.page]) << "a phone shows the icons alone";
  }
  auto& settings = eng().service<engine::SettingsService>();
  ASSERT_TRUE(settings.RemapKey("Help", SDLK_F1, {"Help", "Menu"}));
  // The 40 are bytes of UTF-8, where each Chinese character or wide bracket takes three. They end
  // just after the closing bracket, so the new key name is covered in full.
  EXPECT_EQ(GuidePageWithKeys(0, pages[0], true).substr(0, 40), "点击<sprite=\"Help\" index=0>（F1键）");
  EXPECT_TRUE(KeyboardPlatform()) << "the desktop build this runs on";
}

TEST_F(Npcs, GuideShowsOnANewGameAndOnFloorOne) {
  struct Case {
    float floor;
    // The guide is shown at exactly 0 and exactly 1. Floors 0.5 and 1.5 are neither rounded nor
    // cut to those.
    bool shown;
  } cases[] = {{0.0f, true}, {1.0f, true}, {2.0f, false}, {1.5f, false}, {0.5f, false}};
  for (const Case& c : cases) {
    SetFloor(c.floor);
    Npc* guide = Character(kGuide, 0);
    // Guide and service are made after the floor is set, so the first frame already decides by
    // this case's floor.
    auto* function = engine::CreateGameObject("NpcFunction")->AddComponent<NpcFunction>();
    eng().RunFrame();
    EXPECT_EQ(guide->gameObject().activeSelf(), c.shown) << c.floor;
    engine::Destroy(&guide->gameObject());
    engine::Destroy(&function->gameObject());
    eng().RunFrame();
  }
}

TEST_F(Npcs, BrazierLightsAndHidesItsPrompt) {
  Npc* brazier = Character(kBrazier, 0);
  auto* animator = brazier->gameObject().AddComponent<engine::Animator>();
  engine::GameObject* prompt = engine::CreateGameObject("Prompt", &brazier->transform());
  // Picture, panel and text sit on three levels, the prompt, its child and its grandchild, so
  // lighting the fire has to reach the whole tree below the prompt.
  auto* promptArt = prompt->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* panel = engine::CreateGameObject("Panel", &prompt->transform());
  auto* promptPanel = panel->AddComponent<engine::Image>();
  auto* promptText = engine::CreateGameObject("Text", &panel->transform())->AddComponent<engine::Text>();
  brazier->trigger = prompt;
  eng().RunFrame();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(brazier->dioTmp->text(), "<sprite=\"button\" index=42>点燃");
  EXPECT_FALSE(animator->GetBool("Fire"));
  // Called directly, as the frame in which the brazier notices the player has already run.
  service->Function();
  EXPECT_TRUE(animator->GetBool("Fire"));
  EXPECT_TRUE(brazier->dioTalk->activeSelf()) << "the fire shows";
  EXPECT_FALSE(promptArt->enabled()) << "the prompt is no longer drawn";
  EXPECT_FALSE(promptPanel->enabled()) << "nor its panel";
  EXPECT_FALSE(promptText->enabled());
  // Lighting switched off the drawn parts but not the prompt object, which is deactivated only
  // when the player walks away.
  brazier->transform().SetPosition({4.0f, 0.0f, 0.0f});
  eng().RunFrame();
  EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(Npcs, ABadAttributeIndexIsReportedOnceAndTheSceneGoesOn) {
  engine::LogCapture log;
  Npc* broken = Character(kBaseTrainer, 40);
  broken->NpcConsume = 1;
  broken->MaxAttCanAdd = 10;
  Npc* shop = Character(kShop, attr::kSmallHPPotion, {-0.5f, 0.0f});
  shop->NpcConsume = 1;
  // Five frames, so that a report made on each frame would show up as five errors.
  eng().RunFrames(5);
  int errors = 0;
  // MakeNpc() names a character after its kind, so "npc3" is the base trainer. Asking for name and
  // index together leaves other errors out of the count.
  for (const std::string& line : log.Texts(engine::LogLevel::Error))
    if (line.find("npc3") != std::string::npos && line.find("attribute 40") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(broken->gameObject().activeSelf());
  EXPECT_TRUE(shop->dioTalk->activeSelf()) << "the others go on";
}

TEST_F(Npcs, WithoutGameDataNothingIsSoldAndOneErrorSaysWhy) {
  // The fixture's service goes first, so that the one error counted below can come from the new
  // service alone.
  engine::Destroy(&service->gameObject());
  // The BaseStats component is still in the scene; without the tag the service must not find it.
  player.stats->gameObject().SetTag("Untagged");
  engine::LogCapture log;
  auto* lonely = engine::CreateGameObject("NpcFunction2")->AddComponent<NpcFunction>();
  eng().RunFrame();
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "NpcFunction: no object tagged \"GameData\" carries the BaseStats it needs"),
      1);
  lonely->Function();  // no crash, nothing to do
}

}  // namespace
