// The animation content as shipped: every template's animators have a clip for every state their bools lead
// to, every frame of those clips is painted, and every state bool the player's and the enemies' states set is
// one their controller knows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/art/sandbox_art.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2.h"
#include "enemies/enemy3.h"
#include "enemies/enemy4.h"
#include "enemies/enemy5.h"
#include "enemies/enemy6.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/render/sprite.h"
#include "engine/object/templates.h"
#include "player/player.h"
#include "player/player_attack_state.h"
#include "player/player_back_jump_state.h"
#include "player/player_death_state.h"
#include "player/player_idle_state.h"
#include "player/player_move_state.h"
#include "player/player_skill_state.h"
#include "support/engine_fixture.h"

namespace {

// Builds live objects from templates and compares the animator controllers they carry with the
// sprites and with the bool names held by game states. The first test goes from templates to
// animators to ExpectComplete, which uses LeadsSomewhere for the bools, then gives the library
// controllers not met that way the same check. The second reads bool names out of living player
// and enemy objects through BoolOf and looks each one up in that object's controller. Both run a
// frame after creating an object and another after destroying it, before the next is made.
class AnimationContent : public testing_support::EngineTest {};

/// Whether setting `bool` on can take the controller anywhere: a state of that name or a transition that
/// tests it.
bool LeadsSomewhere(const engine::AnimatorController& c, const std::string& parameter) {
  // A state that shares the bool's name is enough here, even if no transition tests the bool.
  if (c.FindState(parameter)) return true;
  // Only an IsTrue condition counts. With no state called "walk", a transition on walk IsTrue
  // gives true, while one that merely tests walk for being off gives false. The transition's
  // target is not looked at.
  auto tests = [&](const std::vector<engine::AnimatorTransition>& ts) {
    for (const auto& t : ts)
      for (const auto& cond : t.conditions)
        if (cond.parameter == parameter && cond.mode == engine::AnimatorCondition::Mode::IsTrue) return true;
    return false;
  };
  // Transitions out of any state are kept apart from the per-state lists, so both places have to
  // be searched.
  if (tests(c.anyState)) return true;
  for (const auto& s : c.states)
    if (tests(s.transitions)) return true;
  return false;
}

// Returns void because ASSERT_TRUE leaves by a plain return. That ends only this call, so the
// calling test carries on with its next controller.
void ExpectComplete(const engine::AnimatorController& c, const std::string& where) {
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(c.Validate().empty()) << where << ": " << c.Validate().front();
  for (const auto& state : c.states) {
    ASSERT_TRUE(state.clip) << where << " state " << state.name << " has no clip";
    for (const auto& frame : state.clip->frames) {
      // A frame with no sprite name has nothing to look up, so it does not count as unpainted.
      if (frame.sprite.empty()) continue;
      EXPECT_TRUE(engine::SpriteLibrary::Has(frame.sprite))
          << where << " clip " << state.clip->name << " shows unpainted " << frame.sprite;
    }
  }
  // A weapon's "hold", "isweakness" and "isSkillSprite" tell its components how to strike, not which clip plays.
  static const std::set<std::string> kNotStates = {"hold", "isweakness", "isSkillSprite"};
  for (const auto& p : c.parameters) {
    // Parameters of other types are passed over, since only bools are expected to lead to a state.
    if (p.type != engine::ParameterType::Bool || kNotStates.count(p.name)) continue;
    EXPECT_TRUE(LeadsSomewhere(c, p.name)) << where << " bool " << p.name << " leads to no state";
  }
}

TEST_F(AnimationContent, EveryTemplatesAnimatorsHaveAPaintedClipForEveryStateTheirBoolsReach) {
  std::set<std::string> checked;
  for (const std::string& name : engine::Templates::Names()) {
    SCOPED_TRACE(name);
    engine::GameObject* go = engine::Instantiate(name, {500.0f, 500.0f, 0.0f});
    // A name that yields no object is skipped without a failure; the count at the end keeps such
    // skips from emptying the test.
    if (!go) continue;
    eng().RunFrame();
    for (engine::Animator* anim : go->GetComponentsInChildren<engine::Animator>(true)) {
      if (!anim->controller()) continue;  // weapons get theirs from their data when they are given one
      ExpectComplete(*anim->controller(), name + "/" + anim->gameObject().name());
      // Keyed by controller name, so two templates sharing one controller add a single entry. The
      // library pass uses the same names to skip what was done here.
      checked.insert(anim->controller()->name);
    }
    engine::Destroy(go);
    eng().RunFrame();
  }
  // The rest of the library (weapon controllers, the sandbox's) is held to the same rule, art painted by now.
  EnsureSandboxSprites();
  for (const std::string& name : engine::AnimationLibrary::ControllerNames())
    if (!checked.count(name))
      if (auto c = engine::AnimationLibrary::FindController(name)) ExpectComplete(*c, name);
  // The library pass adds nothing to the set, so this counts distinct controllers reached through
  // templates alone. It fails if templates stop yielding objects or animators, when the loop above
  // would otherwise pass having checked little.
  EXPECT_GE(checked.size(), 20u);  // player, six enemies, coins, chests, hub characters, traps, projectiles
}

// A null state becomes a readable text instead of a crash. No controller is expected to know that
// name, so the lookups fail and print it.
template <class S>
std::string BoolOf(const std::unique_ptr<S>& s) {
  return s ? s->animBoolName : std::string("(missing state)");
}

TEST_F(AnimationContent, EveryStateBoolOfThePlayerAndTheEnemiesIsAStateOfTheirController) {
  using Bools = std::function<std::vector<std::string>(engine::GameObject&)>;
  // Pairs a template with a function that reads its bools from the built object, because the
  // states are members of a different class for each kind.
  struct Case {
    const char* templateName;
    Bools bools;
  };
  // The lists are written by hand, so a state added to a class is checked only once it is named
  // here. Member names differ between kinds: Enemy1 has deathState where Enemy2 has deadState.
  const Case cases[] = {
      {"Player",
       [](engine::GameObject& go) {
         const Player* p = go.GetComponentInChildren<Player>(true);
         if (!p) return std::vector<std::string>{"(no Player)"};
         return std::vector<std::string>{BoolOf(p->idleState),     BoolOf(p->moveState),  BoolOf(p->jumpBackState),
                                         BoolOf(p->primaryAttack), BoolOf(p->skillState), BoolOf(p->deathState)};
       }},
      {"enemy_charger",
       [](engine::GameObject& go) {
         const Enemy1* e = go.GetComponent<Enemy1>();
         return std::vector<std::string>{BoolOf(e->idleState),           BoolOf(e->moveState),
                                         BoolOf(e->playerDetectedState), BoolOf(e->chargeState),
                                         BoolOf(e->lookForPlayerState),  BoolOf(e->meleeAttackState),
                                         BoolOf(e->deathState),          BoolOf(e->stunState)};
       }},
      {"enemy_caster",
       [](engine::GameObject& go) {
         const Enemy2* e = go.GetComponent<Enemy2>();
         return std::vector<std::string>{
             BoolOf(e->idleState),        BoolOf(e->moveState),          BoolOf(e->playerDetectedState),
             BoolOf(e->meleeAttackState), BoolOf(e->lookForPlayerState), BoolOf(e->stunState),
             BoolOf(e->deadState),        BoolOf(e->dodgeState),         BoolOf(e->rangeAttackState)};
       }},
      {"enemy_warlock",
       [](engine::GameObject& go) {
         const Enemy3* e = go.GetComponent<Enemy3>();
         return std::vector<std::string>{BoolOf(e->idleState),           BoolOf(e->moveState),
                                         BoolOf(e->playerDetectedState), BoolOf(e->meleeAttackState),
                                         BoolOf(e->lookForPlayerState),  BoolOf(e->stunState),
                                         BoolOf(e->deadState),           BoolOf(e->rangeWankState)};
       }},
      {"enemy_guard",
       [](engine::GameObject& go) {
         const Enemy4* e = go.GetComponent<Enemy4>();
         return std::vector<std::string>{BoolOf(e->idleState),          BoolOf(e->playerDetectedState),
                                         BoolOf(e->chargeState),        BoolOf(e->meleeAttackState),
                                         BoolOf(e->lookForPlayerState), BoolOf(e->stunState),
                                         BoolOf(e->deadState)};
       }},
      {"enemy_healer",
       [](engine::GameObject& go) {
         const Enemy5* e = go.GetComponent<Enemy5>();
         return std::vector<std::string>{BoolOf(e->idleState),   BoolOf(e->moveState),  BoolOf(e->playerDetectedState),
                                         BoolOf(e->chargeState), BoolOf(e->deathState), BoolOf(e->stunState)};
       }},
      {"enemy_drainer",
       [](engine::GameObject& go) {
         const Enemy6* e = go.GetComponent<Enemy6>();
         return std::vector<std::string>{BoolOf(e->idleState),   BoolOf(e->moveState),  BoolOf(e->playerDetectedState),
                                         BoolOf(e->chargeState), BoolOf(e->deathState), BoolOf(e->stunState)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    engine::GameObject* go = engine::Instantiate(c.templateName, {0.0f, 0.0f, 0.0f});
    // A failed ASSERT here sits in the test body itself, so it ends the whole test and the
    // remaining templates go unchecked.
    ASSERT_NE(go, nullptr);
    eng().RunFrame();
    const engine::Animator* anim = go->GetComponentInChildren<engine::Animator>(true);
    // The pointer is tested first, so controller() is not called on a null animator.
    ASSERT_TRUE(anim && anim->controller());
    const engine::AnimatorController& controller = *anim->controller();
    for (const std::string& b : c.bools(*go)) {
      EXPECT_TRUE(controller.FindParameter(b)) << b;
      // Stricter than LeadsSomewhere: a transition testing the bool is not enough, a state of
      // exactly that name must exist.
      const engine::AnimatorState* state = controller.FindState(b);
      // Has to stop the test, as the next line dereferences the state; a missing clip only records
      // a failure and the other bools are still checked.
      ASSERT_TRUE(state) << b;
      EXPECT_TRUE(state->clip) << b;
    }
    engine::Destroy(go);
    eng().RunFrame();
  }
}

}  // namespace
