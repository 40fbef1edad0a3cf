// Training dummies: straw targets on a post that take the player's hits, show the damage, get knocked back and
// walk back to their spot. They never fall: an emptied health bar fills up again.
#include <cmath>

#include <glm/glm.hpp>

#include "content/draw_order.h"
#include "content/art/training_art.h"
#include "content/registrations.h"
#include "content/templates/entity_parts.h"
#include "core/base_stats.h"
#include "core/core.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/templates.h"

namespace {

constexpr int kEnemyLayer = 11;  // what the player's weapons look for

// The guard opening: every kGuardCycle seconds the dummy drops its guard for kOpenTime seconds, glowing gold,
// and a weak-point strike can land.
constexpr float kGuardCycle = 3.5f, kOpenTime = 1.2f;

/// The dummy's controller: runs its core each frame, opens its guard now and then, and walks it back to its
/// post after a push.
class TrainingDummy : public engine::Component {
 public:
  engine::Ref<Core> core;
  engine::Ref<BaseStats> stats;
  engine::Ref<Movement> movement;
  engine::Ref<KnockBackReceiver> knockBack;

 protected:
  void OnStart() override {
    home_ = glm::vec2(transform().position());
    core = GetComponentInChildren<Core>();
    if (Core* c = core.get()) {
      stats = c->GetCoreComponent<BaseStats>();
      movement = c->GetCoreComponent<Movement>();
      knockBack = c->GetCoreComponent<KnockBackReceiver>();
    }
    if (BaseStats* s = stats.get()) {
      CoreStats& hp = s->Attribute(attr::kBase, attr::kHP);
      refill_ = hp.OnCurrentValueZero.Subscribe(*this, [s] { s->Attribute(attr::kBase, attr::kHP).Init(); });
    }
  }
  void Update() override {
    if (Core* c = core.get()) c->LogicUpdate();
    OpenGuard();
    Movement* m = movement.get();
    if (!m || (knockBack && knockBack->isKnockBackActive)) return;
    const glm::vec2 away = home_ - glm::vec2(transform().position());
    const float speed = stats ? stats->Attribute(attr::kBase, attr::kMoveSpeed).CurrentValue() : 1.0f;
    // Back to the post at walking pace once a push has worn off; still when there.
    if (glm::length(away) < 0.05f) {
      if (m->workspace != glm::vec2(0.0f)) m->SetVelocity(glm::vec2(0.0f));
      return;
    }
    m->SetVelocity(glm::normalize(away) * std::min(speed, glm::length(away) * 4.0f));
  }

 private:
  void OpenGuard() {
    BaseStats* s = stats.get();
    if (!s) return;
    const bool open = std::fmod(engine::Time::time(), kGuardCycle) > kGuardCycle - kOpenTime;
    s->isWeakness = open;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
      sprite->SetColor(open ? glm::vec4(1.0f, 0.85f, 0.35f, 1.0f) : glm::vec4(1.0f));
  }

  glm::vec2 home_{0.0f};
  engine::Subscription refill_;
};

void BuildDummy(engine::GameObject& root) {
  EnsureDummySprites();
  root.SetLayer(kEnemyLayer);
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.0f);
  body->SetFixedRotation(true);
  auto* foot = root.AddComponent<engine::BoxCollider2D>();
  foot->SetSize({0.5f, 0.25f});
  foot->SetOffset({0.0f, 0.1f});
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite("training_dummy");
  sprite->SetSortingOrder(draw_order::kStanding);
  AddEntityCore(root, "data/training/dummy_stats.json", {0.9f, 1.2f}, {0.0f, 0.6f}, 1.5f);
  root.AddComponent<TrainingDummy>();
}

}  // namespace

void content::RegisterTrainingDummy() { engine::Templates::Register("TrainingDummy", BuildDummy); }
