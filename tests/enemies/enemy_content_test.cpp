// The enemy content as shipped: every kind's template builds without complaint, its controller has a state
// for every animator bool its states set, and its attack clips raise the events the attacks need.
#include <set>
#include <string>

#include "enemies/animation_to_state_mechine.h"
#include "enemy_fixture.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"

namespace {

class EnemyContentTest : public EnemyTest {};

std::set<std::string> EventsOf(const engine::AnimatorState& state) {
  std::set<std::string> ops;
  if (state.clip)
    for (const auto& e : state.clip->events) ops.insert(e.operation);
  return ops;
}

TEST_F(EnemyContentTest, EveryKindBuildsWithAClipPerStateAndTheAttackEvents) {
  MakePlayer({40, 0});
  const char* kinds[] = {"enemy_charger", "enemy_caster", "enemy_warlock",
                         "enemy_guard",   "enemy_healer", "enemy_drainer"};
  for (const char* kind : kinds) {
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate(kind, {0, 0, 0});
    ASSERT_NE(go, nullptr) << kind;
    eng().RunFrame();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << kind << ": " << log.Texts(engine::LogLevel::Error)[0];
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty())
        << kind << ": " << log.Texts(engine::LogLevel::Warning)[0];
    auto* entity = go->GetComponent<Entity>();
    ASSERT_NE(entity, nullptr);
    const engine::ControllerPtr& controller = entity->anim->controller();
    ASSERT_TRUE(controller) << kind;
    EXPECT_TRUE(controller->Validate().empty()) << kind;
    for (const auto& state : controller->states) {
      ASSERT_TRUE(state.clip) << kind << " " << state.name;
      EXPECT_TRUE(controller->FindParameter(state.name)) << kind << " " << state.name;
      const bool attack = state.name == "meleeAttack" || state.name == "rangedAttack" || state.name == "meleeWank" ||
                          state.name == "rangeWank";
      if (attack) {
        const std::set<std::string> ops = EventsOf(state);
        for (const char* op : {"TriggerAttack", "FinishAttack", "OnWeaknessPoint", "OffWeaknessPoint"})
          EXPECT_TRUE(ops.count(op)) << kind << " " << state.name << " lacks " << op;
        // A repeated attack keeps its bool on, so the clip must loop to raise its events again.
        EXPECT_TRUE(state.clip->loop) << kind << " " << state.name;
      }
    }
    engine::Destroy(go);
    eng().RunFrame();
  }
}

}  // namespace
