/*
 * Gives a coin pile a base amount from the floor reached when it starts, redraws its worth each
 * frame, and pays the first taker touching it. Setting isDes then turns Update over to the
 * fly-away, so later frames neither redraw nor pay.
 */
#include "economy/money.h"

#include <algorithm>

#include "core/base_stats.h"
#include "core/interfaces.h"
#include "core/scene_records.h"
#include "economy/pickup_flight.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"

namespace {
constexpr int kMaxBase = 100;
}

// The cast drops the fraction before the clamp: 7.9 gives 7, 150 gives 100 and -3 gives 0.
int CoinBase(float floor) { return std::clamp(static_cast<int>(floor), 0, kMaxBase); }

const engine::OperationTable* Money::Operations() const {
  static const auto table = engine::OperationTable(Component::Operations()).Add("FinishStart", &Money::FinishStart);
  return &table;
}

void Money::FinishStart() {
  if (engine::Animator* a = animator.get()) a->SetBool("isStart", true);
}

void Money::OnStart() {
  Collider2D_collider = GetComponent<engine::Collider2D>();
  Transform_collider = &transform();
  playerStats = PlayerStats("Money");
  MoneyNum = CoinBase(FloorReached(playerStats.get()));
}

void Money::Update() {
  if (isDes) {
    FlyAwayAndVanish(*this, startTime);
    return;
  }
  const int n = MoneyNum;
  // Size shifts the draw by whole multiples of n: with n = 10, _little draws between 10 and 20,
  // _many between 30 and 40.
  const int low = n * (static_cast<int>(moneyType) + 1);
  monNum = n == 0 ? 0.0f : static_cast<float>(engine::Random::Range(low, low + n));
  for (IDamageable* taker : TouchingDamageables(*this, Collider2D_collider.get(), wharIsPlayer)) {
    // Several takers may be touching in one frame; the flag set below lets only the first be paid.
    if (isDes) break;
    taker->IncreaseCurrAndMaxAttribute(monNum, attr::kItem, attr::kGold);
    isDes = true;
  }
}
