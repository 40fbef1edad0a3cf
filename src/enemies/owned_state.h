#pragma once
// OwnedState: a generic state as one enemy type uses it. It knows its enemy-type component (to reach the
// sibling states) and offers the values the transition rules read.
#include <utility>

#include "core/base_stats.h"
#include "enemies/entity.h"
#include "engine/object/time.h"

template <class Base, class Owner>
class OwnedState : public Base {
 public:
  template <class... Args>
  explicit OwnedState(Owner* owner, Args&&... args)
      : Base(static_cast<Entity*>(owner), std::forward<Args>(args)...), enemy(owner) {}

  Owner* enemy;

 protected:
  bool canAtt() const { return enemy->EnemyCanAtt; }
  float HP() const { return enemy->stats->Attribute(attr::kBase, attr::kHP).CurrentValue(); }
  float MP() const { return enemy->stats->Attribute(attr::kBase, attr::kMP).CurrentValue(); }
  static float now() { return engine::Time::time(); }
  void To(State* next) { this->stateMachine->ChangeState(next); }
};
