#include "enemies/enemy_roster.h"

#include "core/scene_records.h"
#include "enemies/entity.h"
#include "engine/object/api.h"
#include "engine/object/engine.h"

EnemyRoster& EnemyRoster::Get() { return engine::Engine::Get().service<EnemyRoster>(); }
EnemyRoster* EnemyRoster::Find() { return engine::Engine::Get().findService<EnemyRoster>(); }

std::size_t EnemyRoster::HomeOf(const engine::GameObject* object) const {
  // Fibonacci hashing of the address; the low bits of pooled objects' addresses say little.
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object) >> 4);
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (byObject_.size() - 1);
}

std::size_t EnemyRoster::SlotOf(const engine::GameObject* object) const {
  const std::size_t mask = byObject_.size() - 1;
  std::size_t slot = HomeOf(object);
  while (byObject_[slot].object && byObject_[slot].object != object) slot = (slot + 1) & mask;
  return slot;
}

void EnemyRoster::Grow() {
  std::vector<Entry> old = std::move(byObject_);
  byObject_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
  for (const Entry& e : old)
    if (e.object) byObject_[SlotOf(e.object)] = e;
}

void EnemyRoster::Erase(std::size_t slot) {
  // Backward-shift deletion: entries after the hole that probed past it move up, so no look-up stops short.
  const std::size_t mask = byObject_.size() - 1;
  std::size_t hole = slot;
  for (std::size_t next = (hole + 1) & mask; byObject_[next].object; next = (next + 1) & mask) {
    const std::size_t home = HomeOf(byObject_[next].object);
    // The entry may fill the hole when its home slot is not strictly between the hole and it (cyclically).
    const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (!homeBetween) {
      byObject_[hole] = byObject_[next];
      hole = next;
    }
  }
  byObject_[hole] = Entry{};
  --count_;
}

void EnemyRoster::Add(Entity& enemy) {
  if ((count_ + 1) * 2 > byObject_.size()) Grow();
  Entry& e = byObject_[SlotOf(&enemy.gameObject())];
  if (!e.object) ++count_;
  e = {&enemy.gameObject(), &enemy};
}

void EnemyRoster::Remove(const Entity& enemy) {
  // By value, not by object: the object may already be on its way out.
  for (std::size_t i = 0; i < byObject_.size(); ++i)
    if (byObject_[i].object && byObject_[i].enemy == &enemy) {
      Erase(i);
      return;
    }
}

Entity* EnemyRoster::OwnerOf(const engine::GameObject& object) const {
  if (byObject_.empty()) return nullptr;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    const Entry& e = byObject_[SlotOf(&t->gameObject())];
    if (e.object && e.enemy->alive()) return e.enemy;
  }
  return nullptr;
}

engine::GameObject* EnemyRoster::Player() {
  if (engine::GameObject* p = player_.get(); p && p->activeInHierarchy() && p->CompareTag(tags::kPlayer)) return p;
  player_ = engine::FindWithTag(tags::kPlayer);
  return player_.get();
}
