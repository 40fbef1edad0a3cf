// The hub's characters: their bubbles, their services, their limits, the guide and the chests.
#include <gtest/gtest.h>

#include "engine/time.h"

#include "economy/npc_function.h"
#include "economy/npc_kind.h"
#include "economy_fixture.h"
#include "engine/ui/text.h"
#include "support/core_rig.h"

namespace {
using economy_test::EconomyTest;
using namespace npc_kind;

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
  SetFloor(0.5f);
  player.Item(attr::kSmallHPPotion).attCoefficient = 10.0f;
  player.Base(attr::kAttack).AddValue = 3;
  player.Base(attr::kAttack).attCoefficient = 2.0f;
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(3.0f);
  player.Base(attr::kSkillCD).AddValue = 2;
  player.Buff(attr::kStunStrength).AddValue = 2;
  player.Buff(attr::kStunStrength).attCoefficient = 0.25f;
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
      {kItemChest, 0, 1, 0, 0, "按<sprite=\"button\" index=42>开启"},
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
    engine::Destroy(&n->gameObject());
  }
}

TEST_F(Npcs, BubbleHidesWhenThePlayerWalksAway) {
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
    Npc* shop = Character(kShop, att, {att == attr::kSmallHPPotion ? 0.6f : -0.6f, 0.0f});
    shop->NpcConsume = 1;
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
  EXPECT_EQ(service->npc.size(), 3u);
}

TEST_F(Npcs, NotEnoughGoldChangesNothing) {
  SetFloor(1.0f);
  Gold().ChangeCurrentAndMax(5.0f);
  player.Base(attr::kHP).AddValue = 3;
  Npc* trainer = Character(kBaseTrainer, attr::kHP);
  trainer->NpcConsume = 10;  // 18 gold
  trainer->attAddValue = 1;
  trainer->MaxAttCanAdd = 500;
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 5.0f);
  EXPECT_EQ(player.Base(attr::kHP).MaxValue, 100.0f);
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
  engine::Time::SetTimeScale(0.0f);  // the pause menu is open
  Press();
  EXPECT_EQ(player.Item(attr::kSmallHPPotion).CurrentValue(), 0.0f);
  EXPECT_EQ(Gold().CurrentValue(), 100.0f);
  engine::Time::SetTimeScale(1.0f);
  Press();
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
  sage->MaxAttCanAdd = 2;
  Press();
  EXPECT_EQ(player.Base(attr::kSkillCD).CurrentValue(), 2.0f);
  EXPECT_EQ(Gold().CurrentValue(), 950.0f);
  EXPECT_EQ(player.Base(attr::kSkillCD).AddValue, 2);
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
  Press();
  EXPECT_NEAR(Gold().CurrentValue(), 660.0f, 1e-3f);
  EXPECT_EQ(slots.CurrentValue(), 2.0f);
  EXPECT_NEAR(slots.attCoefficient, 1.4f, 1e-6f);
}

TEST_F(Npcs, BuyerTakesItemsForGoldWithinItsMaximum) {
  SetFloor(4.0f);
  Gold().ChangeCurrentAndMax(50.0f);
  Gold().ChangeCurrent(0.0f);
  player.Item(attr::kItemKey).ChangeCurrent(2.0f);
  player.Item(attr::kItemKey).attCoefficient = 8.0f;
  Npc* buyer = Character(kBuyer, attr::kItemKey);
  buyer->NpcConsume = 1;
  buyer->attAddValue = 1;
  buyer->MaxAttCanAdd = 30;
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 1.0f);
  EXPECT_EQ(Gold().CurrentValue(), 32.0f);
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 50.0f) << "gold stops at its maximum";
  Press();
  EXPECT_EQ(Gold().CurrentValue(), 50.0f) << "no key, no sale";
}

TEST_F(Npcs, DungeonChestsOpenOnceHubChestsAgain) {
  core_test::RegisterCoreTestTemplates();
  service->dropMoney = {core_test::kGoldTemplates[0], core_test::kGoldTemplates[1], core_test::kGoldTemplates[2]};
  service->fixPos = {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
  player.Item(attr::kItemKey).ChangeCurrent(5.0f);
  Npc* dungeonChest = Character(kItemChest, 0, {0.5f, 0.0f});
  dungeonChest->NpcConsume = 1;
  dungeonChest->gameObject().SetLayer(9);
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 4.0f);
  EXPECT_EQ(dungeonChest->gameObject().layer(), 0);
  EXPECT_EQ(dungeonChest->WhatIsPlayer, 0);
  const int drops = core_test::CountNamed(core_test::kGoldTemplates[2]);
  EXPECT_EQ(drops, 1) << "the large pile drops at every roll";
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 4.0f) << "out of reach once opened";

  dungeonChest->isHomeNpc = true;  // now a hub chest, as fresh
  dungeonChest->WhatIsPlayer = engine::LayerBit(economy_test::kPlayerLayer);
  Press();
  Press();
  EXPECT_EQ(player.Item(attr::kItemKey).CurrentValue(), 2.0f);
  EXPECT_EQ(dungeonChest->WhatIsPlayer, engine::LayerBit(economy_test::kPlayerLayer));
}

TEST_F(Npcs, ChestWithoutKeysStaysShut) {
  Npc* chest = Character(kMedicineChest, 0);
  chest->NpcConsume = 1;
  chest->dioTmp->SetText("scene text");
  Press();
  EXPECT_EQ(chest->WhatIsPlayer, engine::LayerBit(economy_test::kPlayerLayer));
  EXPECT_EQ(chest->dioTmp->text(), "scene text") << "a medicine chest keeps the scene's bubble";
}

TEST_F(Npcs, GuidePagesThroughThenHidesAndStartsAgain) {
  SetFloor(1.0f);
  Npc* guide = Character(kGuide, 0);
  eng().RunFrame();
  EXPECT_EQ(guide->dioTmp->text(), guide->guidText[0]);
  for (int page = 1; page < 10; ++page) {
    Press();
    eng().RunFrame();
    EXPECT_EQ(guide->guidTextNum, page);
    EXPECT_EQ(guide->dioTmp->text(), guide->guidText[static_cast<std::size_t>(page)]);
  }
  Press();  // past the last page
  EXPECT_FALSE(guide->gameObject().activeSelf());
  EXPECT_EQ(guide->guidTextNum, 0);
  guide->gameObject().SetActive(true);
  eng().RunFrame();
  EXPECT_EQ(guide->dioTmp->text(), guide->guidText[0]);
}

TEST_F(Npcs, GuideShowsOnlyOnFloorOne) {
  struct Case {
    float floor;
    bool shown;
  } cases[] = {{1.0f, true}, {0.0f, false}, {2.0f, false}, {1.5f, false}};
  for (const Case& c : cases) {
    SetFloor(c.floor);
    Npc* guide = Character(kGuide, 0);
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
  engine::GameObject* prompt = engine::CreateGameObject("Prompt", &brazier->transform());
  brazier->trigger = prompt;
  eng().RunFrame();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(brazier->dioTmp->text(), "<sprite=\"button\" index=42>点燃");
  service->Function();
  EXPECT_TRUE(brazier->dioTalk->activeSelf()) << "the fire shows";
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
  eng().RunFrames(5);
  int errors = 0;
  for (const std::string& line : log.Texts(engine::LogLevel::Error))
    if (line.find("npc3") != std::string::npos && line.find("attribute 40") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(broken->gameObject().activeSelf());
  EXPECT_TRUE(shop->dioTalk->activeSelf()) << "the others go on";
}

TEST_F(Npcs, WithoutGameDataNothingIsSoldAndOneErrorSaysWhy) {
  engine::Destroy(&service->gameObject());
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
