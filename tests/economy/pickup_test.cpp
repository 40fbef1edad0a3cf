// Coin piles and items lying in the world: what one pickup pays, that it pays once, and that it flies away.
#include <gtest/gtest.h>

#include <set>

#include "economy/item.h"
#include "economy/money.h"
#include "economy_fixture.h"
#include "engine/physics/box_collider2d.h"

namespace {
using economy_test::EconomyTest;

// Puts trigger objects into the world, steps the engine a few frames and checks the gold or item
// counts that result. The helpers build each object in code and give it the player's layer as the
// mask it reacts to. A waiting pile draws its amount again each frame; the pickup frame settles
// the amount and sets isDes, and the object lives on for some frames before it is destroyed. Tests
// therefore set the floor first and read the flag while the object still exists.
class Pickups : public EconomyTest {
 protected:
  Money* Pile(MoneyType type, glm::vec2 at = {0.0f, 0.0f}) {
    engine::GameObject* go = engine::CreateGameObject("pile");
    go->transform().SetPosition(glm::vec3(at, 0.0f));
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.8f, 0.8f});
    area->SetIsTrigger(true);
    auto* money = go->AddComponent<Money>();
    money->moneyType = type;
    money->wharIsPlayer = engine::LayerBit(economy_test::kPlayerLayer);
    return money;
  }
  // Makes an item of any sign, the key included, and leaves it at its default position, where the
  // player touches it on the next frame.
  Item* Potion(int sign) {
    engine::GameObject* go = engine::CreateGameObject("item");
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.6f, 0.6f});
    area->SetIsTrigger(true);
    auto* item = go->AddComponent<Item>();
    item->ItemSign = sign;
    item->LayerMask = engine::LayerBit(economy_test::kPlayerLayer);
    return item;
  }
};

TEST_F(Pickups, PileAmountsFollowTheFloor) {
  struct Case {
    float floor;
    MoneyType type;
    int low, high;
  } cases[] = {{0.0f, MoneyType::_little, 0, 0},        {0.0f, MoneyType::_many, 0, 0},
               {7.0f, MoneyType::_little, 7, 13},       {7.9f, MoneyType::_middling, 14, 20},
               {7.0f, MoneyType::_many, 21, 27},        {150.0f, MoneyType::_many, 300, 399},
               {100.0f, MoneyType::_middling, 200, 299}};
  // N is the floor cut to a whole number and held at 100; kind k, from 1 for _little, pays kN to
  // (k + 1)N - 1. Floor 7.9 gives N = 7, so _middling pays 14 to 20; floor 150 gives N = 100, so
  // _many pays 300 to 399.
  for (const Case& c : cases) {
    for (int seed = 0; seed < 6; ++seed) {
      engine::Random::Seed(static_cast<std::uint64_t>(seed));
      SetFloor(c.floor);
      // Gold starts from zero on each pass, or the sums of earlier piles would leave the range.
      Gold().ChangeCurrentAndMax(0.0f);
      Money* pile = Pile(c.type);
      eng().RunFrame();
      EXPECT_TRUE(pile->isDes);
      EXPECT_GE(Gold().CurrentValue(), static_cast<float>(c.low)) << c.floor;
      EXPECT_LE(Gold().CurrentValue(), static_cast<float>(c.high)) << c.floor;
      EXPECT_EQ(Gold().MaxValue, Gold().CurrentValue()) << "gold and its maximum rise together";
      eng().RunFrames(12);
    }
  }
}

TEST_F(Pickups, AWaitingPileDrawsEveryAmountOfItsRangeButNeverTheUpperBound) {
  // Out of reach a pile draws again every frame: hundreds of draws see every value of [kN, (k + 1)N).
  SetFloor(3.0f);
  struct Case {
    MoneyType type;
    int low, high;  // high excluded
  } cases[] = {{MoneyType::_little, 3, 6}, {MoneyType::_middling, 6, 9}, {MoneyType::_many, 9, 12}};
  for (const Case& c : cases) {
    Money* pile = Pile(c.type, {5.0f, 0.0f});
    std::set<int> seen;
    for (int frame = 0; frame < 300; ++frame) {
      eng().RunFrame();
      seen.insert(static_cast<int>(pile->monNum));
    }
    std::set<int> every;
    for (int v = c.low; v < c.high; ++v) every.insert(v);
    EXPECT_EQ(seen, every) << static_cast<int>(c.type);
    // This pile was never collected, so it would otherwise stay in the scene during the next case.
    engine::Destroy(&pile->gameObject());
  }
}

TEST_F(Pickups, APilePaysOnceEvenWhenSeveralPlayerCollidersTouchIt) {
  SetFloor(10.0f);
  // A second collider of the player's hurt box inside the pile.
  auto* extra = player.damage->gameObject().AddComponent<engine::BoxCollider2D>();
  extra->SetSize({0.3f, 0.3f});
  extra->SetIsTrigger(true);
  Money* pile = Pile(MoneyType::_little);
  eng().RunFrame();
  const float paid = Gold().CurrentValue();
  EXPECT_GE(paid, 10.0f);
  EXPECT_LT(paid, 20.0f);
  EXPECT_EQ(pile->monNum, paid) << "the amount is the one drawn in the pickup frame";
  // The pile still exists during these frames with both colliders on it, so a second payment would
  // show.
  eng().RunFrames(3);
  EXPECT_EQ(Gold().CurrentValue(), paid);
}

TEST_F(Pickups, APickedUpPileRisesThenVanishes) {
  SetFloor(3.0f);
  Money* pile = Pile(MoneyType::_little);
  // The pile destroys itself, so a raw pointer would dangle; this reference turns false instead.
  engine::Ref<engine::GameObject> object(&pile->gameObject());
  eng().RunFrame();
  eng().RunFrames(3);
  ASSERT_TRUE(object);
  EXPECT_GT(object->transform().position().y, 0.3f);
  eng().RunFrames(10);
  EXPECT_FALSE(object) << "gone once its fly-away time is over";
}

TEST_F(Pickups, APileOutOfReachWaits) {
  SetFloor(5.0f);
  Money* pile = Pile(MoneyType::_many, {4.0f, 0.0f});
  eng().RunFrames(3);
  EXPECT_FALSE(pile->isDes);
  EXPECT_EQ(Gold().CurrentValue(), 0.0f);
}

TEST_F(Pickups, AnItemAddsOneAndIsUsedUpEvenWhenFull) {
  Potion(attr::kSmallHPPotion);
  eng().RunFrame();
  EXPECT_EQ(player.Item(attr::kSmallHPPotion).CurrentValue(), 1.0f);

  player.Item(attr::kMedicineKey).ChangeCurrent(99.0f);  // at its maximum
  Item* key = Potion(attr::kMedicineKey);
  engine::Ref<engine::GameObject> object(&key->gameObject());
  // One more on top of 99 is cut back to the maximum, yet the key is still taken.
  eng().RunFrame();
  EXPECT_TRUE(key->isDes);
  EXPECT_EQ(player.Item(attr::kMedicineKey).CurrentValue(), 99.0f);
  eng().RunFrames(12);
  EXPECT_FALSE(object);
}

}  // namespace
