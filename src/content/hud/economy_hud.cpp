/*
 * Fills the areas the run HUD has already laid out with live economy controls. FillRunHud puts a
 * MoneyManager on the gold label, locks the weapon buttons, then has FillItemPage build the
 * counters and hand their labels, the sheet and the weapon slots to one ItemManager. A potion's
 * drink reaches that manager by two paths: a button's click binding, by method name, or
 * PotionKeys, by method pointer. SlotLock polls its weapon button's enabled flag, so unlocking
 * needs no call back into this code. BuildInteractButton stands apart from this chain.
 */
#include "content/hud/economy_hud.h"

#include <string>
#include <utility>
#include <vector>

#include "content/art/economy_art.h"
#include "content/hud/hud.h"
#include "core/scene_records.h"
#include "economy/item_manager.h"
#include "economy/money_manager.h"
#include "engine/object/api.h"
#include "engine/object/component.h"
#include "engine/input/action_map.h"
#include "engine/input/input.h"
#include "engine/platform/ad_service.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/object/time.h"
#include "engine/ui/widgets.h"
#include "engine/ui/touch_controls.h"
#include "shell/did_del_att.h"

namespace {

using engine::UiPlace;

const glm::vec4 kGoldText{1.0f, 0.85f, 0.38f, 1.0f};

// White leaves the sprite's own colours untinted, and the icon ignores raycasts so that a tap goes
// to the button beneath it.
engine::Image* Icon(engine::Transform& parent, const char* name, const char* sprite, const UiPlace& place) {
  engine::Image* icon = engine::MakeImage(parent, name, place, {1.0f, 1.0f, 1.0f, 1.0f});
  icon->sprite = engine::SpriteLibrary::Find(sprite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return icon;
}

/// One counter: its icon (a button when it is a potion) and the number beside it.
engine::Text* Counter(engine::Transform& page, glm::vec2 at, glm::vec2 cell, const char* sprite, const char* use,
                      engine::GameObject& managerObject) {
  // With a cell of 124 by 60, side is 52: the slot is 112 wide and the number gets 124 - 12 - 52 -
  // 4 = 56 beside the square.
  const float side = cell.y - 8.0f;
  engine::GameObject* slot =
      engine::MakeElement(page, std::string("Slot_") + sprite, UiPlace::At({0.0f, 1.0f}, at, {cell.x - 12.0f, side}));
  if (use) {
    engine::Button* button =
        engine::MakeButton(slot->transform(), "Use", "", UiPlace::At({0.0f, 0.5f}, {0.0f, 0.0f}, {side, side}));
    // Bound by name, so `use` must match the manager's operation exactly; the compiler cannot
    // check it.
    button->onClick.AddBinding(&managerObject, use);
    Icon(button->transform(), "Icon", sprite, UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {side * 0.74f, side * 0.74f}));
  } else {
    // 0.13 + 0.74 + 0.13 makes 1, so a key's icon stands centred in the same square that a
    // potion's button takes, and the two kinds line up.
    Icon(slot->transform(), "Icon", sprite,
         UiPlace::At({0.0f, 0.5f}, {side * 0.13f, 0.0f}, {side * 0.74f, side * 0.56f}));
  }
  return engine::MakeLabel(slot->transform(), "Count", "0",
                           UiPlace::At({1.0f, 0.5f}, {0.0f, 0.0f}, {cell.x - 12.0f - side - 4.0f, 40.0f}), 26,
                           engine::TextAlign::MiddleLeft);
}

/// The potions' keys and pad buttons (actions "PotionBigHp" and the like): each drinks its potion as a tap on its
/// button does, whichever inventory page shows. A paused game drinks nothing: the pad's buttons then work the menu.
class PotionKeys : public engine::Component {
 public:
  engine::Ref<ItemManager> manager;
  // Action name and the method it calls; FillItemPage adds a pair for each potion and none for the
  // keys.
  std::vector<std::pair<std::string, void (ItemManager::*)()>> actions;

 protected:
  void Update() override {
    ItemManager* m = manager.get();
    // Only a time scale of exactly 0 counts as paused, so slow motion still drinks. An ad on
    // screen blocks the keys too.
    if (!m || engine::Time::timeScale() == 0.0f || engine::ads::AdOnScreen()) return;
    for (const auto& [name, use] : actions)
      if (engine::InputAction* a = engine::Input::Action(name); a && a->WasPressedThisFrame()) (m->*use)();
  }
};

/// Covers a weapon-set button while its slot is locked: the inventory enables the button once the slot opens,
/// and the cover goes with it.
class SlotLock : public engine::Component {
 public:
  engine::Ref<engine::Button> slot;
  engine::Ref<engine::GameObject> cover;

 protected:
  void Update() override {
    // A missing button counts as locked. The test works both ways: disabling the button again
    // brings the cover back.
    const engine::Button* button = slot.get();
    if (engine::GameObject* c = cover.get()) c->SetActive(!button || !button->enabled());
  }
};

/// Locks `slot` (image and button off, a dim cover over it) until the inventory opens it.
void LockWeaponSlot(engine::Button& slot) {
  engine::Image* cover = engine::MakePanel(slot.transform(), "Locked", UiPlace::Fill());
  cover->color = {0.03f, 0.03f, 0.05f, 0.82f};
  cover->raycastTarget = false;
  engine::Text* text = engine::MakeLabel(cover->transform(), "Lock", engine::UiText::Key("hud.locked"),
                                         UiPlace::At({0.5f, 0.0f}, {0.0f, 4.0f}, {90.0f, 22.0f}), 16);
  text->color = {0.62f, 0.62f, 0.68f, 1.0f};
  text->raycastTarget = false;
  // The frame's image goes off with the button; FillItemPage hands both to the ItemManager.
  if (auto* image = slot.GetComponent<engine::Image>()) image->SetEnabled(false);
  // Only the Button component is disabled, not its object, so the SlotLock added below to that
  // object can still run and see the button come on.
  slot.SetEnabled(false);
  auto* lock = slot.gameObject().AddComponent<SlotLock>();
  lock->slot = &slot;
  lock->cover = &cover->gameObject();
}

}  // namespace

MoneyManager* AttachGoldLabel(engine::Text& label) {
  auto* manager = label.gameObject().AddComponent<MoneyManager>();
  manager->moneyNumShow = &label;
  return manager;
}

// `columns` must be above 0, as it divides the index, and `weaponSlots` must hold no null. Call it
// once per host, since each call adds another ItemManager and PotionKeys.
ItemManager* FillItemPage(engine::Transform& page, engine::GameObject& host, engine::Text* sheet,
                          const std::vector<engine::Button*>& weaponSlots, glm::vec2 cell, int columns) {
  EnsureEconomyArt();
  auto* manager = host.AddComponent<ItemManager>();
  // One row per counter. `use` and `drink` must name the same method, or a tap and a key press
  // would drink different potions. A null `use` gives a plain icon, a null `action` no key.
  struct Entry {
    const char* sprite;
    const char* use;
    engine::Ref<engine::Text> ItemManager::*label;
    const char* action;
    void (ItemManager::*drink)();
  };
  const Entry entries[] = {
      {"potion_hp_large", "UseMedBH", &ItemManager::_bigHpNumShow, "PotionBigHp", &ItemManager::UseMedBH},
      {"potion_mp_large", "UseMedBM", &ItemManager::_bigMpNumShow, "PotionBigMp", &ItemManager::UseMedBM},
      {"potion_hp_small", "UseMedSH", &ItemManager::_littelHpNumShow, "PotionSmallHp", &ItemManager::UseMedSH},
      {"potion_mp_small", "UseMedSM", &ItemManager::_littleMpNumShow, "PotionSmallMp", &ItemManager::UseMedSM},
      {"key_item", nullptr, &ItemManager::_gKeyNumShow, nullptr, nullptr},
      {"key_medicine", nullptr, &ItemManager::_yKeyNumShow, nullptr, nullptr},
  };
  // On the host rather than the page, so the keys go on working while the page is hidden.
  auto* keys = host.AddComponent<PotionKeys>();
  keys->manager = manager;
  for (int i = 0; i < 6; ++i) {
    // Rows fill left to right, then downwards: with 3 columns of 124 by 60 cells, entry 4 is in
    // column 1, row 1, at {132, -68}.
    const glm::vec2 at{8.0f + static_cast<float>(i % columns) * cell.x,
                       -8.0f - static_cast<float>(i / columns) * cell.y};
    manager->*entries[i].label = Counter(page, at, cell, entries[i].sprite, entries[i].use, host);
    if (entries[i].action) keys->actions.emplace_back(entries[i].action, entries[i].drink);
  }
  manager->_AttributeShow = sheet;
  for (engine::Button* slot : weaponSlots) {
    // Both lists grow together, so one index means the same slot in each, even where a slot has no
    // image.
    manager->weponButton.emplace_back(slot);
    manager->weponImage.emplace_back(slot->GetComponent<engine::Image>());
  }
  // The record is looked up at each call, not captured here, so it may appear or be replaced
  // later. Without a record, or with an empty floorNum, the result is 0.
  manager->deDisAtt = [] {
    const DidDelAtt* record = FindRecord<DidDelAtt>(tags::kData);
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
  // Half of the 96 unit side, which rounds the square into a circle; change the two together.
  face->cornerRadius = 48.0f;
  face->color = {0.15f, 0.45f, 0.25f, 0.8f};
  Icon(button->transform(), "Icon", "button_42", UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}));
  button->onClick.AddBinding(&npcFunction, "Function");
  // A thumb's button like the stick: the E key and the pad's A reach the characters without it.
  auto* touch = button->gameObject().AddComponent<engine::TouchControls>();
  touch->controls = {engine::Ref<engine::GameObject>(&button->gameObject())};
  touch->Apply();
  return button;
}

// An area the HUD did not build is skipped, and its pointer in the result stays null, so callers
// must check both.
EconomyHud FillRunHud(const HudObjects& hud) {
  EnsureEconomyArt();
  EconomyHud out;
  if (hud.goldLabel) {
    hud.goldLabel->color = kGoldText;
    hud.goldLabel->bold = true;
    // The coin stands at the label's left end; the amount reads from the right.
    Icon(hud.goldLabel->transform(), "Coin", "coin_medium_idle_0",
         UiPlace::At({0.0f, 0.5f}, {0.0f, 0.0f}, {40.0f, 34.0f}));
    out.gold = AttachGoldLabel(*hud.goldLabel);
  }
  // Leaves before any weapon button is locked: without an ItemManager nothing here would open them
  // again.
  if (!hud.itemPage || !hud.inventoryPanel) return out;
  for (engine::Button* slot : hud.weaponSets) LockWeaponSlot(*slot);
  engine::Transform& page = hud.itemPage->transform();
  // Made before the counters, so it comes ahead of them among the page's children and lies behind
  // them.
  engine::Image* back = engine::MakePanel(page, "Back", UiPlace::Fill());
  back->raycastTarget = false;
  // The inventory panel is the host because the item page gives way to the weapon page. Three
  // columns of 124 plus the 8 unit inset take 380 units across.
  out.inventory = FillItemPage(page, *hud.inventoryPanel, hud.attributeSheet, hud.weaponSets, {124.0f, 60.0f}, 3);
  return out;
}
