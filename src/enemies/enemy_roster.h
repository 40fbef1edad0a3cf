#pragma once
// EnemyRoster: the live enemies of the running game by their objects, and the player they chase. An engine
// service, so it goes with the engine: a reset (a new game in the tests, a fresh sim run) starts with none.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/service.h"

namespace engine {
class GameObject;
}
class Entity;

class EnemyRoster final : public engine::Service {
 public:
  /// The running engine's roster (made on first use).
  static EnemyRoster& Get();
  /// The running engine's roster if one was made, else nullptr (for teardown paths).
  static EnemyRoster* Find();

  void Add(Entity& enemy);
  /// Forgets `enemy` (nothing if another enemy took its object's place meanwhile).
  void Remove(const Entity& enemy);
  /// The live enemy whose object is `object` or one of its ancestors, or nullptr.
  Entity* OwnerOf(const engine::GameObject& object) const;

  /// The active object tagged "Player", or nullptr. The last one found is kept while it is still the tagged,
  /// active player, which gives the same answer without walking the scene for every enemy every frame.
  engine::GameObject* Player();

 private:
  // Enemies by their objects: an open-addressed table (linear probing, at most half full) of a few kilobytes,
  // so a look-up for each collider a scan finds reads one slot that stays in the cache, not a node of its own.
  struct Entry {
    const engine::GameObject* object = nullptr;  // nullptr: an empty slot
    Entity* enemy = nullptr;
  };
  std::size_t HomeOf(const engine::GameObject* object) const;  // where its probe starts
  std::size_t SlotOf(const engine::GameObject* object) const;
  void Grow();
  void Erase(std::size_t slot);
  std::vector<Entry> byObject_;
  std::size_t count_ = 0;
  engine::Ref<engine::GameObject> player_;
};
