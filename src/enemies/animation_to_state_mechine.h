#pragma once
// AnimationToStateMechine: sits beside the enemy's animator and hands the attack animations' events to the
// attack state that is running.
#include "engine/object/component.h"

class AttackState;

class AnimationToStateMechine : public engine::Component {
 public:
  void TriggerAttack();
  void FinishAttack();
  void OnWeaknessPoint();
  void OffWeaknessPoint();

  const engine::OperationTable* Operations() const override;

  /// Set by every attack state when it is entered.
  AttackState* attackState = nullptr;
};
