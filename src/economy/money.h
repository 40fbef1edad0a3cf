#pragma once
// Money: a coin pile lying in the world. Its amount grows with the floor reached; the player picks it up by
// touching it, and it pays once.
#include "economy/money_type.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

class BaseStats;
namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

/// The base amount N of a coin pile on this floor value: the value, whole, clamped to 0..100 (0 on floor 0:
/// such a pile gives nothing).
int CoinBase(float floor);

class Money : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  MoneyType moneyType = MoneyType::_little;
  /// Gold the pile gives, drawn again every frame until it is picked up.
  float monNum = 0.0f;
  /// Who can pick it up (layer mask).
  int wharIsPlayer = 0;
  /// Own collider and transform, found before the first frame: the pickup area.
  engine::Ref<engine::Collider2D> Collider2D_collider;
  engine::Transform* Transform_collider = nullptr;
  /// Remaining fly-away time after the pickup, seconds.
  float startTime = 0.1f;
  /// Base amount N: the floor value, whole, clamped to 0..100.
  int MoneyNum = 0;
  bool isDes = false;
  engine::Ref<BaseStats> playerStats;

  /// End of the appear animation (an animation event): the pile starts its idle glint.
  void FinishStart();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void Update() override;
};
