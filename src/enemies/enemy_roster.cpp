#include "enemies/enemy_roster.h"

#include "enemies/entity.h"
#include "engine/api.h"
#include "engine/engine.h"

EnemyRoster& EnemyRoster::Get() { return engine::Engine::Get().service<EnemyRoster>(); }
EnemyRoster* EnemyRoster::Find() { return engine::Engine::Get().findService<EnemyRoster>(); }

void EnemyRoster::Add(Entity& enemy) { byObject_[&enemy.gameObject()] = &enemy; }

void EnemyRoster::Remove(const Entity& enemy) {
  // By value, not by object: the object may already be on its way out.
  for (auto it = byObject_.begin(); it != byObject_.end(); ++it)
    if (it->second == &enemy) {
      byObject_.erase(it);
      return;
    }
}

Entity* EnemyRoster::OwnerOf(const engine::GameObject& object) const {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    auto it = byObject_.find(&t->gameObject());
    if (it != byObject_.end() && it->second->alive()) return it->second;
  }
  return nullptr;
}

engine::GameObject* EnemyRoster::Player() {
  if (engine::GameObject* p = player_.get(); p && p->activeInHierarchy() && p->CompareTag("Player")) return p;
  player_ = engine::FindWithTag("Player");
  return player_.get();
}
