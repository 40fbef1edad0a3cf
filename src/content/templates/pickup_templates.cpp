// What dying enemies and opened chests leave on the floor: coin piles of three sizes, four potions and the two
// kinds of keys. The player picks them up by walking over them.
#include <string>

#include "content/draw_order.h"
#include "content/art/economy_art.h"
#include "content/hud/juice.h"
#include "content/registrations.h"
#include "core/base_stats.h"
#include "economy/item.h"
#include "economy/money.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"

namespace {

// A layer index, not a mask; LayerBit turns it into one below. It must equal the layer that the
// player's template puts on its root, or pickups would look for the wrong objects.
constexpr int kPlayerLayer = 10;
constexpr int kPickupOrder = draw_order::kPickup;

// The area is a trigger, so it notices the player without blocking the way.
engine::BoxCollider2D* PickupArea(engine::GameObject& root, glm::vec2 size) {
  auto* area = root.AddComponent<engine::BoxCollider2D>();
  area->SetSize(size);
  area->SetIsTrigger(true);
  return area;
}

// The size word is part of the asset names: "small" gives the sprite "coin_small_appear_0" and the
// controller "coin_small". The area is a little flatter than wide, so a side of 0.7 gives 0.7 by
// 0.56.
void CoinPile(engine::GameObject& root, const char* size, MoneyType type, float side) {
  EnsureEconomyArt();
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::string("coin_") + size + "_appear_0");
  renderer->SetSortingOrder(kPickupOrder);
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(std::string("coin_") + size);
  PickupArea(root, {side, side * 0.8f});
  auto* money = root.AddComponent<Money>();
  // Money works with the animator made above, so the animator has to be added first.
  money->animator = animator;
  money->moneyType = type;
  money->wharIsPlayer = engine::LayerBit(kPlayerLayer);
}

// The item sign, one of the attr constants, tells the kinds apart; the sprite only changes the
// look. The two must therefore be kept matching in the builders below.
void Pickup(engine::GameObject& root, const char* sprite, int itemSign) {
  EnsureEconomyArt();
  // The picture on a child, so the drop can pop out of the ground while its pickup area stays put.
  engine::GameObject* picture = engine::CreateGameObject("Picture", &root.transform());
  picture->AddComponent<PopIn>();
  auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(kPickupOrder);
  PickupArea(root, {0.6f, 0.6f});
  auto* item = root.AddComponent<Item>();
  item->ItemSign = itemSign;
  item->LayerMask = engine::LayerBit(kPlayerLayer);
}

// The three areas grow with the pile: 0.7 by 0.56, 0.85 by 0.68 and 1.0 by 0.8.
void BuildGoldSmall(engine::GameObject& root) { CoinPile(root, "small", MoneyType::_little, 0.7f); }
void BuildGoldMedium(engine::GameObject& root) { CoinPile(root, "medium", MoneyType::_middling, 0.85f); }
void BuildGoldLarge(engine::GameObject& root) { CoinPile(root, "large", MoneyType::_many, 1.0f); }

void BuildHpLarge(engine::GameObject& root) { Pickup(root, "potion_hp_large", attr::kBigHPPotion); }
void BuildMpLarge(engine::GameObject& root) { Pickup(root, "potion_mp_large", attr::kBigMPPotion); }
void BuildHpSmall(engine::GameObject& root) { Pickup(root, "potion_hp_small", attr::kSmallHPPotion); }
void BuildMpSmall(engine::GameObject& root) { Pickup(root, "potion_mp_small", attr::kSmallMPPotion); }
void BuildItemKey(engine::GameObject& root) { Pickup(root, "key_item", attr::kItemKey); }
void BuildMedicineKey(engine::GameObject& root) { Pickup(root, "key_medicine", attr::kMedicineKey); }

}  // namespace

// Enemies refer to these templates by name when they are built, so this has to run before the
// first enemy is made. If one of the three gold names is absent at that point, DressEnemy disables
// the enemy's Death component; an absent potion or key is merely left out of the drops. Rename a
// template here and in the lists of enemy_kind.cpp together.
void content::RegisterPickupTemplates() {
  engine::Templates::Register("gold_small", BuildGoldSmall);
  engine::Templates::Register("gold_medium", BuildGoldMedium);
  engine::Templates::Register("gold_large", BuildGoldLarge);
  engine::Templates::Register("potion_hp_large", BuildHpLarge);
  engine::Templates::Register("potion_mp_large", BuildMpLarge);
  engine::Templates::Register("potion_hp_small", BuildHpSmall);
  engine::Templates::Register("potion_mp_small", BuildMpSmall);
  engine::Templates::Register("key_item", BuildItemKey);
  engine::Templates::Register("key_medicine", BuildMedicineKey);
}
