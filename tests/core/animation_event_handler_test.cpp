// Every animation event a clip may name reaches its game event through the relay.
#include "core/animation_event_handler.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "support/engine_fixture.h"

namespace {

// Sends each operation name to an object carrying the relay and checks, through one shared list,
// that it raises the event paired with it in the table and no other listed one.
class AnimationEventHandlerTest : public testing_support::EngineTest {};

TEST_F(AnimationEventHandlerTest, EachEventNameRaisesItsEvent) {
  engine::GameObject* base = engine::CreateGameObject("Base");
  auto* h = base->AddComponent<AnimationEventHandler>();
  std::vector<std::string> raised;
  // The name is copied into the handler because the parameter is gone once listen returns; raised
  // is shared by reference, so it keeps the order of raising.
  auto listen = [&](engine::Event<>& e, std::string name) { e.Add([&raised, name] { raised.push_back(name); }); };
  // The strings are the names sent, so they must match the relay's spelling exactly, odd ones
  // included.
  const std::vector<std::pair<const char*, engine::Event<>*>> table = {
      {"AnimationFinishTrigger", &h->OnFinish},
      {"StartMovementTrigger", &h->OnStartMovement},
      {"StopMovementTrigger", &h->OnStopMovement},
      {"AttackActionTrigger", &h->OnAttackAcion},
      {"MinHoldPassedTrigger", &h->OnMinHoldPassed},
      {"AnimatinOnSkillStartTrigger", &h->OnSkillStart},
      {"ShowReadyShootTrigger", &h->OnReadyShoot},
      {"DisReadyShootTrigger", &h->OffReadyShoot},
      {"AnimationSkillFinishTirgger", &h->OnSkillFinish},
      {"AnimationOnSkillTwoStartTrigger", &h->OnSkillTwoStart},
      {"AnimationSkillShowOnlyTrigger", &h->SkillShowOnly},
      {"AnimationSkillStopTrigger", &h->SkillStop},
      {"Animation_OnSkillDash", &h->OnSkillDash},
      {"Animation_OffSkillDash", &h->OffSkillDash},
      {"Animtion_WeakenessDetected", &h->weakenessDetected},
      {"BoomDisPlayTrigger", &h->BoomDisPlay},
      {"BoomTrigger", &h->Boom},
      {"AbleChangeWeaponSrTrigger", &h->ableChangeWeaponSr},
      {"OnInvincibleTrigger", &h->onInvincible},
      {"OffInvincibleTrigger", &h->offInvincible},
      {"EnterSkillNum", &h->SkillShow},
  };
  // All listeners are in place before the first operation, so one that raised a second listed
  // event would leave an extra entry.
  for (const auto& [op, event] : table) listen(*event, op);
  std::vector<std::string> expected;
  for (const auto& [op, event] : table) {
    EXPECT_EQ(base->SendOperation(op), 1) << op;
    expected.push_back(op);
  }
  EXPECT_EQ(raised, expected);
  // This operation is judged by the counter it leaves at 0, not through the list.
  EXPECT_EQ(base->SendOperation("RestSkillNum"), 1);
  EXPECT_EQ(h->SkillNum, 0);
}

}  // namespace
