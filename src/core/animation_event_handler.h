#pragma once
// AnimationEventHandler: turns the animation events of the clip playing on its object into game events.
#include "core/attack_phases.h"
#include "engine/object/component.h"
#include "engine/object/event.h"

/// Sits beside an animator (a weapon's "Base", a projectile, an explosion). Each animation-event operation raises
/// its event; an event without listeners does nothing.
class AnimationEventHandler : public engine::Component {
 public:
  engine::Event<> OnFinish;
  engine::Event<> OnStartMovement;
  engine::Event<> OnStopMovement;
  engine::Event<> OnAttackAcion;
  engine::Event<> OnMinHoldPassed;
  engine::Event<> OnSkillStart;
  engine::Event<AttackPhases> OnEnterAttackPhase;
  engine::Event<> OnReadyShoot;
  engine::Event<> OffReadyShoot;
  engine::Event<> OnSkillFinish;
  engine::Event<> OnSkillTwoStart;
  engine::Event<> SkillShowOnly;
  engine::Event<> SkillStop;
  engine::Event<> OnSkillDash;
  engine::Event<> OffSkillDash;
  engine::Event<> weakenessDetected;
  engine::Event<> BoomDisPlay;
  engine::Event<> Boom;
  engine::Event<> ableChangeWeaponSr;
  engine::Event<> onInvincible;
  engine::Event<> offInvincible;
  engine::Event<> SkillShow;

  /// Charge level of a skill: raised by EnterSkillNum, cleared by RestSkillNum.
  int SkillNum = 0;

  // Animation events (called by name from clips).
  void AnimationFinishTrigger() { OnFinish.Invoke(); }
  void StartMovementTrigger() { OnStartMovement.Invoke(); }
  void StopMovementTrigger() { OnStopMovement.Invoke(); }
  void AttackActionTrigger() { OnAttackAcion.Invoke(); }
  void MinHoldPassedTrigger() { OnMinHoldPassed.Invoke(); }
  void AnimatinOnSkillStartTrigger() { OnSkillStart.Invoke(); }
  /// The argument is an AttackPhases value (0 Anticipation, 1 Idle, 2 Action).
  void EnterAttackPhse(int phase) { OnEnterAttackPhase.Invoke(static_cast<AttackPhases>(phase)); }
  void ShowReadyShootTrigger() { OnReadyShoot.Invoke(); }
  void DisReadyShootTrigger() { OffReadyShoot.Invoke(); }
  void AnimationSkillFinishTirgger() { OnSkillFinish.Invoke(); }
  void AnimationOnSkillTwoStartTrigger() { OnSkillTwoStart.Invoke(); }
  void AnimationSkillShowOnlyTrigger() { SkillShowOnly.Invoke(); }
  void AnimationSkillStopTrigger() { SkillStop.Invoke(); }
  void Animation_OnSkillDash() { OnSkillDash.Invoke(); }
  void Animation_OffSkillDash() { OffSkillDash.Invoke(); }
  void Animtion_WeakenessDetected() { weakenessDetected.Invoke(); }
  void BoomDisPlayTrigger() { BoomDisPlay.Invoke(); }
  void BoomTrigger() { Boom.Invoke(); }
  void AbleChangeWeaponSrTrigger() { ableChangeWeaponSr.Invoke(); }
  void OnInvincibleTrigger() { onInvincible.Invoke(); }
  void OffInvincibleTrigger() { offInvincible.Invoke(); }
  void EnterSkillNum() {
    ++SkillNum;
    SkillShow.Invoke();
  }
  void RestSkillNum() { SkillNum = 0; }

  const engine::OperationTable* Operations() const override;
};
