#pragma once
// EnemyRoster: the live enemies of the running game by their objects, and the player they chase. An engine
// service, so it goes with the engine: a reset (a new game in the tests, a fresh sim run) starts with none.
#include <unordered_map>

#include "engine/object.h"
#include "engine/service.h"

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
  std::unordered_map<const engine::GameObject*, Entity*> byObject_;
  engine::Ref<engine::GameObject> player_;
};
