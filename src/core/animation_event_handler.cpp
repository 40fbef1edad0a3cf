/*
 * Publishes the handler's trigger methods under text names, so that a caller holding only a name
 * can find and run one on a handler. The methods themselves are not defined here.
 */
#include "core/animation_event_handler.h"

// The table holds member pointers rather than bound objects, so one table serves all handlers and
// the caller supplies the instance.
const engine::OperationTable* AnimationEventHandler::Operations() const {
  using H = AnimationEventHandler;
  // Built on the first call and kept for the rest of the program. The base class is named
  // explicitly so that its own version runs; a plain Operations() call would come back into this
  // function while the table is still being built. Each string is separate from the method beside
  // it: renaming a method leaves the published name unchanged, and changing a string breaks
  // callers that use the old spelling.
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("AnimationFinishTrigger", &H::AnimationFinishTrigger)
                                .Add("StartMovementTrigger", &H::StartMovementTrigger)
                                .Add("StopMovementTrigger", &H::StopMovementTrigger)
                                .Add("AttackActionTrigger", &H::AttackActionTrigger)
                                .Add("MinHoldPassedTrigger", &H::MinHoldPassedTrigger)
                                .Add("AnimatinOnSkillStartTrigger", &H::AnimatinOnSkillStartTrigger)
                                .Add("EnterAttackPhse", &H::EnterAttackPhse)
                                .Add("ShowReadyShootTrigger", &H::ShowReadyShootTrigger)
                                .Add("DisReadyShootTrigger", &H::DisReadyShootTrigger)
                                .Add("AnimationSkillFinishTirgger", &H::AnimationSkillFinishTirgger)
                                .Add("AnimationOnSkillTwoStartTrigger", &H::AnimationOnSkillTwoStartTrigger)
                                .Add("AnimationSkillShowOnlyTrigger", &H::AnimationSkillShowOnlyTrigger)
                                .Add("AnimationSkillStopTrigger", &H::AnimationSkillStopTrigger)
                                .Add("Animation_OnSkillDash", &H::Animation_OnSkillDash)
                                .Add("Animation_OffSkillDash", &H::Animation_OffSkillDash)
                                .Add("Animtion_WeakenessDetected", &H::Animtion_WeakenessDetected)
                                .Add("BoomDisPlayTrigger", &H::BoomDisPlayTrigger)
                                .Add("BoomTrigger", &H::BoomTrigger)
                                .Add("AbleChangeWeaponSrTrigger", &H::AbleChangeWeaponSrTrigger)
                                .Add("OnInvincibleTrigger", &H::OnInvincibleTrigger)
                                .Add("OffInvincibleTrigger", &H::OffInvincibleTrigger)
                                .Add("EnterSkillNum", &H::EnterSkillNum)
                                .Add("RestSkillNum", &H::RestSkillNum);
  // The address stays valid after the return because the table is static.
  return &table;
}
