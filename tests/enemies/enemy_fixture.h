#pragma once
// Enemies for tests: the shared enemy body, a player to sense, and enemy types whose sensing the test feeds.
#include <functional>
#include <string>
#include <vector>

#include "core/base_stats.h"
#include "core/movement.h"
#include "enemies/animation_to_state_mechine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2.h"
#include "enemies/enemy3.h"
#include "enemies/enemy4.h"
#include "enemies/enemy5.h"
#include "enemies/enemy6.h"
#include "enemies/enemy_rig.h"
#include "enemies/entity.h"
#include "enemies/state.h"
#include "engine/object/api.h"
#include "support/engine_fixture.h"

/// What the probes report when a test feeds them instead of the physics world.
struct FedSensing {
  bool min = false, max = false, melee = false, longRange = false;
  bool wallX = false, wallY = false;
  engine::Collider2D* maxHurt = nullptr;
  engine::Collider2D* rangeHurt = nullptr;
};

/// An enemy type whose checks answer from `feed`.
template <class E>
class Fed : public E {
 public:
  FedSensing feed;
  bool CheckWallX() override { return feed.wallX; }
  bool CheckWallY() override { return feed.wallY; }
  bool CheckPlayerInminRange() override { return feed.min; }
  bool CheckPlayerInMaxRange() override { return feed.max; }
  bool CheckPlayerInLongAttackAction() override { return feed.longRange; }
  bool CheckPlayerMeleeAttackAction() override { return feed.melee; }
  engine::Collider2D* CheckEnemyCollider2DInMaxAction() override { return feed.maxHurt; }
  engine::Collider2D* CheckEnemyCollider2DInLongAction() override { return feed.rangeHurt; }
};

class EnemyTest : public testing_support::EngineTest {
 protected:
  /// An enemy of type E with the data of its kind (fully built, OnCreate run; its first frame not yet).
  template <class E>
  E* MakeEnemy(glm::vec2 at, EnemyType type = EnemyType::meleeEnemy, EnemyBody body = {}) {
    engine::GameObject* root = engine::CreateGameObject("enemy");
    root->transform().SetPosition(glm::vec3(at, 0));
    root->SetActive(false);
    E* enemy = root->AddComponent<E>();
    enemy->enemyType = type;
    enemy->LoadData(KindOf(enemy));
    if (body.sprite.empty()) body.sprite = "test_enemy";
    BuildEnemyBody(*root, *enemy, body);
    root->SetActive(true);
    return enemy;
  }

  /// The object tagged "Player" on layer 10 with a hurt collider and real damage and knockback receivers.
  engine::GameObject* MakePlayer(glm::vec2 at);

  static const char* KindOf(const Enemy1*) { return "charger"; }
  static const char* KindOf(const Enemy2*) { return "caster"; }
  static const char* KindOf(const Enemy3*) { return "warlock"; }
  static const char* KindOf(const Enemy4*) { return "guard"; }
  static const char* KindOf(const Enemy5*) { return "healer"; }
  static const char* KindOf(const Enemy6*) { return "drainer"; }

  static float PlayerHP(engine::GameObject& player);
  static float PlayerMP(engine::GameObject& player);
  static bool PlayerKnockedBack(engine::GameObject& player);

  /// A state record with a projectile template and speed (the rest defaults).
  template <class D>
  static std::shared_ptr<const D> WithProjectile(std::string name, float speed) {
    auto d = std::make_shared<D>();
    d->projectile = std::move(name);
    d->projectileSpeed = speed;
    return d;
  }

  static float& HP(Entity& e) { return e.stats->BaseAttribute.at(0).currentValue; }
  static float& MP(Entity& e) { return e.stats->BaseAttribute.at(1).currentValue; }

  /// States whose startTime equals the game time now, i.e. the ones entered in this frame's updates.
  static std::vector<std::string> EnteredNow(const std::vector<State*>& states);
};

/// One row of a transition table: put the enemy in `from` with these sensing flags, run that state's update
/// once, and expect `to` to be current afterwards.
template <class E>
struct TransitionRow {
  std::string name;
  std::function<State*(E&)> from;
  FedSensing feed;
  bool canAtt = false;
  std::function<void(E&)> setup;  ///< optional: outcome flags, timers, attributes
  std::function<State*(E&)> to;
};

/// Runs the rows in order on one enemy; each row starts from a fresh entry into its `from` state.
template <class E>
void RunTransitionTable(Fed<E>& enemy, const std::vector<TransitionRow<E>>& rows) {
  for (const auto& row : rows) {
    enemy.feed = row.feed;
    State* from = row.from(enemy);
    enemy.stateMachine->ChangeState(from);
    enemy.EnemyCanAtt = row.canAtt;
    if (row.setup) row.setup(enemy);
    from->LogicUpdate();
    EXPECT_EQ(enemy.stateMachine->currentState, row.to(enemy)) << row.name;
    // Full HP and MP again for the next row.
    for (int i : {0, 1}) {
      auto& att = enemy.stats->BaseAttribute.at(i);
      att.currentValue = att.MaxValue;
    }
  }
}
