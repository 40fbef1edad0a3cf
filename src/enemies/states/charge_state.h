#pragma once
// Charge: a rush at the near edge of the target's sprite, with a buff or debuff pulse at most every 4 s.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

namespace engine {
class SpriteRenderer;
}

class ChargeState : public State {
 public:
  ChargeState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
              std::shared_ptr<const D_ChargeState> stateData);
  void Enter() override;
  void LogicUpdate() override;

  /// Velocity towards the target, not normalised: the farther, the faster.
  void EnemyChanrgePos();
  /// Heals (BuffEnemy) or drains (deBuffEnemy) the whatIsEnemy objects around the charger.
  void EnemyBuff();

  /// Seconds between two pulses of one enemy.
  static constexpr float kPulsePeriod = 4.0f;

  std::shared_ptr<const D_ChargeState> stateData;
  bool isChargeTimeOver = false;
  float nowTime = 0;  ///< earliest game time of the next pulse; kept across charges

 private:
  // The target's sprite renderer, looked up again only when the target changes.
  engine::Ref<engine::GameObject> spriteOwner;
  engine::Ref<engine::SpriteRenderer> targetSprite;
};
