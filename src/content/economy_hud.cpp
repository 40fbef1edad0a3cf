#include "content/economy_hud.h"

#include <string>

#include "content/economy_art.h"
#include "economy/item_manager.h"
#include "economy/money_manager.h"
#include "engine/api.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/did_del_att.h"

namespace {

using engine::UiPlace;

const glm::vec4 kGoldText{1.0f, 0.85f, 0.38f, 1.0f};
constexpr int kWeaponSlots = 5;

engine::Image* Icon(engine::Transform& parent, const char* name, const char* sprite, const UiPlace& place) {
  engine::Image* icon = engine::MakeImage(parent, name, place, {1.0f, 1.0f, 1.0f, 1.0f});
  icon->sprite = engine::SpriteLibrary::Find(sprite);
  icon->preserveAspect = true;
  // An icon can sit inside a button, so it must not catch the pointer itself.
  icon->raycastTarget = false;
  return icon;
}

/// One counter: its icon (a button when it is a potion) and the number beside it.
engine::Text* Counter(engine::Transform& page, glm::vec2 at, glm::vec2 cell, const char* sprite, const char* use,
                      engine::GameObject& managerObject) {
  // The square side comes from the cell height: a 124 by 60 cell gives side 52, a slot 112 wide,
  // and 112 - 52 - 4 = 56 units for the number.
  const float side = cell.y - 8.0f;
  engine::GameObject* slot =
      engine::MakeElement(page, std::string("Slot_") + sprite, UiPlace::At({0.0f, 1.0f}, at, {cell.x - 12.0f, side}));
  if (use) {
    engine::Button* button =
        engine::MakeButton(slot->transform(), "Use", "", UiPlace::At({0.0f, 0.5f}, {0.0f, 0.0f}, {side, side}));
    // The handler is bound by its name as text, so the compiler will not notice if a method is
    // renamed and the table in FillItemPage is not.
    button->onClick.AddBinding(&managerObject, use);
    Icon(button->transform(), "Icon", sprite, UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {side * 0.74f, side * 0.74f}));
  } else {
    // The inset 0.13 is half of what the 0.74 width leaves, (1 - 0.74) / 2, so key icons line up
    // with the potion icons centred in their buttons.
    Icon(slot->transform(), "Icon", sprite,
         UiPlace::At({0.0f, 0.5f}, {side * 0.13f, 0.0f}, {side * 0.74f, side * 0.56f}));
  }
  return engine::MakeLabel(slot->transform(), "Count", "0",
                           UiPlace::At({1.0f, 0.5f}, {0.0f, 0.0f}, {cell.x - 12.0f - side - 4.0f, 40.0f}), 26,
                           engine::TextAlign::MiddleLeft);
}

/// Locked frames with a sword badge each that shows once the slot is open; returns the badges' buttons.
std::vector<engine::Button*> WeaponSlotFrames(engine::Transform& parent, glm::vec2 at) {
  std::vector<engine::Button*> slots;
  for (int i = 0; i < kWeaponSlots; ++i) {
    engine::Image* frame =
        engine::MakePanel(parent, "SlotFrame" + std::to_string(i),
                          UiPlace::At({0.0f, 1.0f}, at + glm::vec2(i * 64.0f, 0.0f), {56.0f, 56.0f}));
    frame->color = {0.02f, 0.02f, 0.03f, 0.7f};
    engine::MakeLabel(frame->transform(), "Lock", "锁", UiPlace::Fill(), 20)->color = {0.5f, 0.5f, 0.55f, 1.0f};
    engine::Button* slot = engine::MakeButton(frame->transform(), "Slot", "", UiPlace::Fill());
    auto* image = slot->GetComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Find("button_87");
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    image->preserveAspect = true;
    image->SetEnabled(false);
    slot->SetEnabled(false);
    slots.push_back(slot);
  }
  return slots;
}

}  // namespace

MoneyManager* AttachGoldLabel(engine::Text& label) {
  auto* manager = label.gameObject().AddComponent<MoneyManager>();
  manager->moneyNumShow = &label;
  return manager;
}

ItemManager* FillItemPage(engine::Transform& page, engine::GameObject& host, engine::Text* sheet,
                          const std::vector<engine::Button*>& weaponSlots, glm::vec2 cell) {
  EnsureEconomyArt();
  auto* manager = host.AddComponent<ItemManager>();
  struct Entry {
    const char* sprite;
    const char* use;
    engine::Ref<engine::Text> ItemManager::*label;
  };
  const Entry entries[] = {
      {"potion_hp_large", "UseMedBH", &ItemManager::_bigHpNumShow},
      {"potion_mp_large", "UseMedBM", &ItemManager::_bigMpNumShow},
      {"potion_hp_small", "UseMedSH", &ItemManager::_littelHpNumShow},
      {"potion_mp_small", "UseMedSM", &ItemManager::_littleMpNumShow},
      {"key_item", nullptr, &ItemManager::_gKeyNumShow},
      {"key_medicine", nullptr, &ItemManager::_yKeyNumShow},
  };
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 at{8.0f + (i % 2) * cell.x, -8.0f - (i / 2) * cell.y};
    manager->*entries[i].label = Counter(page, at, cell, entries[i].sprite, entries[i].use, host);
  }
  manager->_AttributeShow = sheet;
  for (engine::Button* slot : weaponSlots) {
    manager->weponButton.emplace_back(slot);
    manager->weponImage.emplace_back(slot->GetComponent<engine::Image>());
  }
  manager->deDisAtt = [] {
    engine::GameObject* data = engine::FindWithTag("data");
    const DidDelAtt* record = data ? data->GetComponent<DidDelAtt>() : nullptr;
    return record && !record->floorNum.empty() ? record->floorNum[0] : 0.0f;
  };
  return manager;
}

engine::Button* BuildInteractButton(engine::Transform& canvas, engine::GameObject& npcFunction,
                                    glm::vec2 fromBottomRight) {
  EnsureEconomyArt();
  engine::Button* button =
      engine::MakeButton(canvas, "InteractButton", "", UiPlace::At({1.0f, 0.0f}, fromBottomRight, {96.0f, 96.0f}));
  auto* face = button->GetComponent<engine::Image>();
  // Half of the 96 unit size, which turns the square face into a circle.
  face->cornerRadius = 48.0f;
  face->color = {0.15f, 0.45f, 0.25f, 0.8f};
  Icon(button->transform(), "Icon", "button_42", UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}));
  button->onClick.AddBinding(&npcFunction, "Function");
  return button;
}

EconomyHud BuildEconomyHud(engine::Transform& canvas, engine::GameObject* npcFunction) {
  EnsureEconomyArt();
  EconomyHud hud;
  engine::Image* goldBack =
      engine::MakePanel(canvas, "Gold", UiPlace::At({0.5f, 1.0f}, {0.0f, -14.0f}, {180.0f, 52.0f}));
  Icon(goldBack->transform(), "Coin", "coin_medium_idle_0", UiPlace::At({0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 34.0f}));
  engine::Text* amount =
      engine::MakeLabel(goldBack->transform(), "Amount", "0",
                        UiPlace::At({1.0f, 0.5f}, {-14.0f, 0.0f}, {110.0f, 40.0f}), 28, engine::TextAlign::MiddleRight);
  amount->color = kGoldText;
  amount->bold = true;
  hud.gold = AttachGoldLabel(*amount);
  // Built before the bag, so that the open bag covers it.
  if (npcFunction) hud.interactButton = BuildInteractButton(canvas, *npcFunction);

  engine::Image* panel =
      engine::MakePanel(canvas, "Inventory", UiPlace::At({0.5f, 0.5f}, {0.0f, 10.0f}, {820.0f, 560.0f}));
  panel->color.a = 0.97f;  // the square and its bubbles stay out of the way while the bag is open
  engine::Transform& p = panel->transform();
  engine::Text* title =
      engine::MakeLabel(p, "Title", "背包", UiPlace::At({0.5f, 1.0f}, {0.0f, -12.0f}, {300.0f, 44.0f}), 32);
  title->bold = true;
  title->color = kGoldText;
  engine::GameObject* page =
      engine::MakeElement(p, "ItemPage", UiPlace::At({0.0f, 1.0f}, {16.0f, -62.0f}, {272.0f, 200.0f}));
  engine::MakeLabel(p, "PotionHint", "点击药瓶即可使用", UiPlace::At({0.0f, 1.0f}, {24.0f, -262.0f}, {256.0f, 28.0f}),
                    18, engine::TextAlign::MiddleLeft)
      ->color = {0.75f, 0.77f, 0.84f, 1.0f};
  engine::MakeLabel(p, "SlotsTitle", "武器栏", UiPlace::At({0.0f, 1.0f}, {24.0f, -306.0f}, {256.0f, 30.0f}), 22,
                    engine::TextAlign::MiddleLeft);
  const std::vector<engine::Button*> slots = WeaponSlotFrames(p, {24.0f, -346.0f});
  engine::Image* sheetBack =
      engine::MakePanel(p, "Sheet", UiPlace::At({1.0f, 1.0f}, {-20.0f, -64.0f}, {430.0f, 476.0f}));
  sheetBack->color = {0.02f, 0.02f, 0.03f, 0.45f};
  engine::Text* sheet =
      engine::MakeLabel(sheetBack->transform(), "Attributes", "",
                        UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 456.0f}), 22, engine::TextAlign::UpperLeft);
  sheet->lineSpacing = 1.18f;
  hud.inventory = FillItemPage(page->transform(), panel->gameObject(), sheet, slots);
  panel->gameObject().SetActive(false);

  hud.bagButton =
      engine::MakeButton(canvas, "BagButton", "背包", UiPlace::At({1.0f, 1.0f}, {-16.0f, -14.0f}, {110.0f, 52.0f}));
  engine::Ref<engine::GameObject> panelRef(&panel->gameObject());
  hud.bagButton->onClick.AddListener([panelRef] {
    if (engine::GameObject* open = panelRef.get()) open->SetActive(!open->activeSelf());
  });
  return hud;
}
