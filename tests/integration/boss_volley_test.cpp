// The bosses' own attack: with the hit event of an attack the boss looses a ring round itself, or calls strikes
// down round the player, and nothing outside an attack.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/lightning_projectile.h"
#include "effects/projectile.h"
#include "enemies/boss_volley.h"
#include "enemies/enemy1.h"
#include "enemies/enemy3.h"
#include "enemies/finite_state_machine.h"
#include "support/engine_fixture.h"

namespace {

// Puts a boss at the origin and the player four units to its right, sends the boss the hit event
// by hand and looks at what appears in the scene. The event goes out without waiting for an
// animation, so the state set just before it decides whether a volley follows. Expected counts and
// distances come from the bosses' own data, so retuning them does not break the tests.
class BossVolleyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    player_ = engine::Instantiate("Player", {4.0f, 0.0f, 0.0f});
    ASSERT_TRUE(player_);
  }
  template <class E>
  E& Boss(const char* name) {
    engine::GameObject* boss = engine::Instantiate(name, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(boss);
    eng().RunFrame();  // started: its state machine runs
    return *boss->GetComponent<E>();
  }
  // Collects a component type from the active objects of the scene, so pooled or switched-off ones
  // are not counted.
  template <class T>
  static std::vector<T*> All() {
    std::vector<T*> out;
    for (engine::GameObject* go : eng().scene().AllObjects())
      if (T* t = go->GetComponent<T>(); t && go->activeInHierarchy()) out.push_back(t);
    return out;
  }
  static engine::Engine& eng() { return engine::Engine::Get(); }
  engine::GameObject* player_ = nullptr;
};

TEST_F(BossVolleyTest, TheBrutesBlowSendsARingOfShardsOutwards) {
  auto& brute = Boss<Enemy1>("boss_brute");
  const int ring = D_BossVolley::Load("boss_brute")->onMelee.count;
  // With one or two shards the checks on direction below would say little about a ring.
  ASSERT_GT(ring, 2);
  // The same event is sent twice in this test. The first comes before any attack state is entered
  // and must produce nothing.
  brute.gameObject().SendOperation("TriggerAttack");
  EXPECT_TRUE(All<Projectile>().empty()) << "no ring while it only walks";

  brute.stateMachine->ChangeState(brute.meleeAttackState.get());
  brute.gameObject().SendOperation("TriggerAttack");
  const auto shots = All<Projectile>();
  ASSERT_EQ(static_cast<int>(shots.size()), ring);
  std::set<int> headings;
  for (const Projectile* p : shots) {
    const glm::vec2 from = glm::vec2(p->transform().position()) - brute.Position();
    // A positive dot product means less than 90 degrees between the shard's offset from the boss
    // and its heading.
    EXPECT_GT(glm::dot(from, p->angle), 0.0f) << "each shard flies away from the boss";
    // Headings are rounded to whole degrees and the set drops repeats, so two shards flying the
    // same way would leave it smaller than the ring.
    headings.insert(static_cast<int>(std::lround(glm::degrees(std::atan2(p->angle.y, p->angle.x)))));
  }
  EXPECT_EQ(static_cast<int>(headings.size()), ring) << "every shard its own way";
}

TEST_F(BossVolleyTest, TheCallersStormComesDownRoundThePlayer) {
  auto& caller = Boss<Enemy3>("boss_caller");
  const BossRing& ring = D_BossVolley::Load("boss_caller")->onRanged;
  // A radius of zero would put the whole ring on the player and make the distance test below
  // meaningless.
  ASSERT_GT(ring.aroundTarget, 0.0f);
  caller.stateMachine->ChangeState(caller.rangeWankState.get());
  caller.gameObject().SendOperation("TriggerAttack");
  const glm::vec2 target(player_->transform().position());
  int round = 0;
  for (const lightningProjectile* strike : All<lightningProjectile>()) {
    const float d = glm::length(glm::vec2(strike->transform().position()) - target);
    // Counts just the strikes lying on the circle, so one that lands elsewhere, such as on the
    // player, does not disturb the total.
    if (std::abs(d - ring.aroundTarget) < 0.01f) ++round;
  }
  EXPECT_EQ(round, ring.count);
}

}  // namespace
