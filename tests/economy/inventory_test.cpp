// The inventory panel: counters, the attribute sheet, weapon slots and the potion buttons; the gold label.
#include <gtest/gtest.h>

#include "economy/item_manager.h"
#include "economy/money_manager.h"
#include "economy_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
using economy_test::EconomyTest;

// Drives the inventory panel and the gold label from the player's attributes: a test sets
// counters, calls an operation or runs a frame, and reads the values and widgets back. SetUp()
// gives the manager four weapon slots with image and button switched off, so a slot found enabled
// was opened by the manager. Label() puts a new text into one of the manager's fields and returns
// it for reading. Potions are checked right after the call, labels and slots after a frame.
class Inventory : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    panel = engine::CreateGameObject("Inventory");
    manager = panel->AddComponent<ItemManager>();
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* slot = engine::CreateGameObject("slot", &panel->transform());
      auto* image = slot->AddComponent<engine::Image>();
      auto* button = slot->AddComponent<engine::Button>();
      image->SetEnabled(false);
      button->SetEnabled(false);
      manager->weponImage.emplace_back(image);
      manager->weponButton.emplace_back(button);
    }
  }
  engine::Text* Label(engine::Ref<engine::Text>& field) {
    auto* t = engine::CreateGameObject("label", &panel->transform())->AddComponent<engine::Text>();
    field = t;
    return t;
  }
  engine::GameObject* panel = nullptr;
  ItemManager* manager = nullptr;
};

// A small potion restores a quarter of the maximum: 90 + 25 would be 115 and is held at 100. The
// potion is used up although only 10 points were missing.
TEST_F(Inventory, SmallHealthPotionAtNinetyFillsToTheTop) {
  player.Base(attr::kHP).SetCurrentValue(90.0f);
  player.Item(attr::kSmallHPPotion).ChangeCurrent(2.0f);
  manager->UseMedSH();
  EXPECT_EQ(player.Base(attr::kHP).CurrentValue(), 100.0f);
  EXPECT_EQ(player.Item(attr::kSmallHPPotion).CurrentValue(), 1.0f);
}

// A big potion gives half of the maximum and a small one a quarter. For mana, with a maximum of
// 50, that is 10 + 25 = 35 and 10 + 12.5 = 22.5. A refused use must leave the potion in the bag.
TEST_F(Inventory, PotionButtonsRestoreTheirShareOrDoNothing) {
  struct Case {
    const char* use;  // the operation the potion button is bound to
    int item, att;
    float start, potions, expect, potionsLeft;
  } cases[] = {
      {"UseMedBH", attr::kBigHPPotion, attr::kHP, 20.0f, 1.0f, 70.0f, 0.0f},
      {"UseMedSH", attr::kSmallHPPotion, attr::kHP, 20.0f, 1.0f, 45.0f, 0.0f},
      {"UseMedBM", attr::kBigMPPotion, attr::kMP, 10.0f, 3.0f, 35.0f, 2.0f},
      {"UseMedSM", attr::kSmallMPPotion, attr::kMP, 10.0f, 1.0f, 22.5f, 0.0f},
      {"UseMedSH", attr::kSmallHPPotion, attr::kHP, 20.0f, 0.0f, 20.0f, 0.0f},  // none left
      {"UseMedBH", attr::kBigHPPotion, attr::kHP, 100.0f, 1.0f, 100.0f, 1.0f},  // already full
      {"UseMedBH", attr::kBigHPPotion, attr::kHP, 0.0f, 1.0f, 0.0f, 1.0f},      // fallen: kept, no rising
  };
  for (const Case& c : cases) {
    player.Base(c.att).SetCurrentValue(c.start);
    player.Item(c.item).ChangeCurrent(c.potions);
    ASSERT_TRUE(manager->CallOperation(c.use)) << c.use;
    EXPECT_FLOAT_EQ(player.Base(c.att).CurrentValue(), c.expect) << c.item;
    EXPECT_EQ(player.Item(c.item).CurrentValue(), c.potionsLeft) << c.item;
  }
}

// One slot is open from the start and each whole unlock adds another: 2.9 counts as 2 and opens 3
// slots, while 9 stops at the four there are.
TEST_F(Inventory, WeaponSlotsOpenUpToTheUnlockedCount) {
  struct Case {
    float unlocked;
    int open;
  } cases[] = {{0.0f, 1}, {2.0f, 3}, {2.9f, 3}, {9.0f, 4}};
  for (const Case& c : cases) {
    // Shut again before each case, so a slot opened by the case before cannot pass for one opened
    // now.
    for (std::size_t i = 0; i < 4; ++i) {
      manager->weponImage[i]->SetEnabled(false);
      manager->weponButton[i]->SetEnabled(false);
    }
    player.Item(attr::kWeaponSlots).ChangeCurrent(c.unlocked);
    eng().RunFrame();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(manager->weponImage[static_cast<std::size_t>(i)]->enabled(), i < c.open) << c.unlocked << " slot " << i;
      EXPECT_EQ(manager->weponButton[static_cast<std::size_t>(i)]->enabled(), i < c.open)
          << c.unlocked << " slot " << i;
    }
  }
}

// The counters drop a zero fraction, 3.0 becoming "3", but keep 2.5. On the sheet most values have
// one decimal, 87.25 becoming 87.3, while move speed and stun strength have two.
TEST_F(Inventory, CountersAndTheAttributeSheetShowTheirFormats) {
  engine::Text* bigHp = Label(manager->_bigHpNumShow);
  engine::Text* yKey = Label(manager->_yKeyNumShow);
  engine::Text* sheet = Label(manager->_AttributeShow);
  player.Item(attr::kBigHPPotion).ChangeCurrent(3.0f);
  player.Item(attr::kMedicineKey).ChangeCurrent(2.5f);
  player.Base(attr::kHP).SetCurrentValue(87.25f);
  player.Base(attr::kMoveSpeed).ChangeCurrentAndMax(3.456f);
  // The last line of the sheet comes from this callback and not from an attribute.
  manager->deDisAtt = [] { return 12.0f; };
  eng().RunFrame();
  EXPECT_EQ(bigHp->text(), "3");
  EXPECT_EQ(yKey->text(), "2.5");
  EXPECT_EQ(sheet->text(),
            "血量：87.3/100.0\n蓝量：50.0/50.0\n攻击：10.0\n防御：0.0\n血量恢复：0.0（每30s）\n蓝量恢复：0.0（每30s）\n"
            "技能cd：1.0秒\n技能伤害：5.0\n移动速度：3.46\n眩晕强度：2.00\n击退强度：5.0\n历史最高层数：12");
}

TEST_F(Inventory, GoldLabelAndGoldChecks) {
  auto* hud = engine::CreateGameObject("HUD");
  auto* money = hud->AddComponent<MoneyManager>();
  auto* label = engine::CreateGameObject("gold", &hud->transform())->AddComponent<engine::Text>();
  money->moneyNumShow = label;
  Gold().ChangeCurrentAndMax(12.5f);
  eng().RunFrame();
  EXPECT_EQ(MoneyManager::instance, money);
  EXPECT_EQ(label->text(), "12.5");
  // IsMoney() is a payment and not just a question: when the gold suffices it is taken, and an
  // exact match suffices. A refusal leaves the 12.5 as it was.
  EXPECT_FALSE(money->IsMoney(13.0f));
  EXPECT_EQ(Gold().CurrentValue(), 12.5f);
  EXPECT_TRUE(money->IsMoney(12.5f));
  EXPECT_EQ(Gold().CurrentValue(), 0.0f);
  // Despite its name IsMaxAtt() answers true while the counter has room, and false once it stands
  // at 99.
  EXPECT_TRUE(money->IsMaxAtt(attr::kSmallHPPotion));
  player.Item(attr::kSmallHPPotion).ChangeCurrent(99.0f);
  EXPECT_FALSE(money->IsMaxAtt(attr::kSmallHPPotion));
}

}  // namespace
