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
constexpr int kWeaponSlots = 4;

engine::Image* Icon(engine::Transform& parent, const char* name, const char* sprite, const UiPlace& place) {
  engine::Image* icon = engine::MakeImage(parent, name, place, {1.0f, 1.0f, 1.0f, 1.0f});
  icon->sprite = engine::SpriteLibrary::Find(sprite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return icon;
}

MoneyManager* GoldLabel(engine::Transform& canvas) {
  engine::Image* back = engine::MakePanel(canvas, "Gold", UiPlace::At({0.5f, 1.0f}, {0.0f, -14.0f}, {180.0f, 52.0f}));
  Icon(back->transform(), "Coin", "coin_medium_idle_0", UiPlace::At({0.0f, 0.5f}, {12.0f, 0.0f}, {40.0f, 34.0f}));
  engine::Text* amount = engine::MakeLabel(back->transform(), "Amount", "0",
                                           UiPlace::At({1.0f, 0.5f}, {-14.0f, 0.0f}, {110.0f, 40.0f}), 28,
                                           engine::TextAlign::MiddleRight);
  amount->color = kGoldText;
  amount->bold = true;
  auto* manager = back->gameObject().AddComponent<MoneyManager>();
  manager->moneyNumShow = amount;
  return manager;
}

/// One counter of the panel: its icon (a button when it is a potion) and the number beside it.
engine::Text* Counter(engine::Transform& panel, int row, int column, const char* sprite, const char* use,
                      engine::GameObject& managerObject) {
  const glm::vec2 at{24.0f + column * 128.0f, -70.0f - row * 62.0f};
  engine::GameObject* slot = engine::MakeElement(panel, std::string("Slot_") + sprite,
                                                 UiPlace::At({0.0f, 1.0f}, at, {116.0f, 54.0f}));
  if (use) {
    engine::Button* button = engine::MakeButton(slot->transform(), "Use", "", UiPlace::At({0.0f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f}));
    button->onClick.AddBinding(&managerObject, use);
    Icon(button->transform(), "Icon", sprite, UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}));
  } else {
    Icon(slot->transform(), "Icon", sprite, UiPlace::At({0.0f, 0.5f}, {7.0f, 0.0f}, {40.0f, 30.0f}));
  }
  return engine::MakeLabel(slot->transform(), "Count", "0", UiPlace::At({1.0f, 0.5f}, {0.0f, 0.0f}, {56.0f, 40.0f}), 26,
                           engine::TextAlign::MiddleLeft);
}

ItemManager* InventoryPanel(engine::Transform& canvas) {
  engine::Image* panel = engine::MakePanel(canvas, "Inventory", UiPlace::At({0.5f, 0.5f}, {0.0f, 10.0f}, {820.0f, 560.0f}));
  panel->color.a = 0.97f;  // the square and its bubbles stay out of the way while the bag is open
  engine::Transform& p = panel->transform();
  engine::Text* title = engine::MakeLabel(p, "Title", "背包", UiPlace::At({0.5f, 1.0f}, {0.0f, -12.0f}, {300.0f, 44.0f}), 32);
  title->bold = true;
  title->color = kGoldText;

  auto* manager = panel->gameObject().AddComponent<ItemManager>();
  engine::GameObject& self = panel->gameObject();
  manager->_bigHpNumShow = Counter(p, 0, 0, "potion_hp_large", "UseMedBH", self);
  manager->_bigMpNumShow = Counter(p, 0, 1, "potion_mp_large", "UseMedBM", self);
  manager->_littelHpNumShow = Counter(p, 1, 0, "potion_hp_small", "UseMedSH", self);
  manager->_littleMpNumShow = Counter(p, 1, 1, "potion_mp_small", "UseMedSM", self);
  manager->_gKeyNumShow = Counter(p, 2, 0, "key_item", nullptr, self);
  manager->_yKeyNumShow = Counter(p, 2, 1, "key_medicine", nullptr, self);
  engine::MakeLabel(p, "PotionHint", "点击药瓶即可使用", UiPlace::At({0.0f, 1.0f}, {24.0f, -262.0f}, {256.0f, 28.0f}), 18,
                    engine::TextAlign::MiddleLeft)
      ->color = {0.75f, 0.77f, 0.84f, 1.0f};

  // The weapon slots: locked frames, each with its slot's image and button above it, switched on as slots unlock.
  engine::MakeLabel(p, "SlotsTitle", "武器栏", UiPlace::At({0.0f, 1.0f}, {24.0f, -306.0f}, {256.0f, 30.0f}), 22,
                    engine::TextAlign::MiddleLeft);
  for (int i = 0; i < kWeaponSlots; ++i) {
    const glm::vec2 at{24.0f + i * 64.0f, -346.0f};
    engine::Image* frame = engine::MakePanel(p, "SlotFrame" + std::to_string(i), UiPlace::At({0.0f, 1.0f}, at, {56.0f, 56.0f}));
    frame->color = {0.02f, 0.02f, 0.03f, 0.7f};
    engine::MakeLabel(frame->transform(), "Lock", "锁", UiPlace::Fill(), 20)->color = {0.5f, 0.5f, 0.55f, 1.0f};
    engine::Button* slot = engine::MakeButton(frame->transform(), "Slot", "", UiPlace::Fill());
    auto* image = slot->GetComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Find("button_87");
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    image->preserveAspect = true;
    image->SetEnabled(false);
    slot->SetEnabled(false);
    manager->weponImage.emplace_back(image);
    manager->weponButton.emplace_back(slot);
  }

  engine::Image* sheetBack = engine::MakePanel(p, "Sheet", UiPlace::At({1.0f, 1.0f}, {-20.0f, -64.0f}, {430.0f, 476.0f}));
  sheetBack->color = {0.02f, 0.02f, 0.03f, 0.45f};
  engine::Text* sheet = engine::MakeLabel(sheetBack->transform(), "Attributes", "",
                                          UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 456.0f}), 22,
                                          engine::TextAlign::UpperLeft);
  sheet->lineSpacing = 1.18f;
  manager->_AttributeShow = sheet;
  manager->deDisAtt = [] {
    engine::GameObject* data = engine::FindWithTag("data");
    const DidDelAtt* record = data ? data->GetComponent<DidDelAtt>() : nullptr;
    return record && !record->floorNum.empty() ? record->floorNum[0] : 0.0f;
  };
  return manager;
}

}  // namespace

EconomyHud BuildEconomyHud(engine::Transform& canvas, engine::GameObject* npcFunction) {
  EnsureEconomyArt();
  EconomyHud hud;
  hud.gold = GoldLabel(canvas);
  if (npcFunction) {
    // The touch twin of the E key and the pad's A: the same badge the bubbles show.
    hud.interactButton = engine::MakeButton(canvas, "InteractButton", "", UiPlace::At({1.0f, 0.0f}, {-250.0f, 300.0f}, {96.0f, 96.0f}));
    auto* face = hud.interactButton->GetComponent<engine::Image>();
    face->cornerRadius = 48.0f;
    face->color = {0.15f, 0.45f, 0.25f, 0.8f};
    Icon(hud.interactButton->transform(), "Icon", "button_42", UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}));
    hud.interactButton->onClick.AddBinding(npcFunction, "Function");
  }
  hud.inventory = InventoryPanel(canvas);
  engine::GameObject* panel = &hud.inventory->gameObject();
  panel->SetActive(false);

  hud.bagButton = engine::MakeButton(canvas, "BagButton", "背包", UiPlace::At({1.0f, 1.0f}, {-16.0f, -14.0f}, {110.0f, 52.0f}));
  engine::Ref<engine::GameObject> panelRef(panel);
  hud.bagButton->onClick.AddListener([panelRef] {
    if (engine::GameObject* p = panelRef.get()) p->SetActive(!p->activeSelf());
  });

  return hud;
}
