#pragma once
// A test entity laid out as every fighting entity is: the root carries the body and a controller, one child
// carries the Core, and each core component sits on its own child of the Core's object:
//
//   entity (Rigidbody2D, CoreTestController)
//   ├── Core (Core)
//   │   ├── Stats (BaseStats)            ├── Movement (Movement)       ├── Senses (CollisionSenses)
//   │   ├── Hurt (DamageReceiver, KnockBackReceiver, PoiseDamageReceiver, AudioSource, CircleCollider2D)
//   │   ├── Death (Death)                └── Particles (ParticleManager)
//   └── Canvas (world-space Canvas; the floating numbers' parent)
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/base_stats.h"
#include "core/collision_senses.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/death.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "core/particle_manager.h"
#include "core/poise_damage_receiver.h"
#include "engine/object/component.h"
#include "engine/physics/rigidbody2d.h"

namespace core_test {

/// The entity's controller: runs the Core's logic step each frame, as the player and enemies do.
class CoreTestController : public engine::Component {
 public:
  engine::Ref<::Core> core;
  int frames = 0;

 protected:
  void OnCreate() override { core = GetComponentInChildren<::Core>(true); }
  void Update() override {
    ++frames;
    if (::Core* c = core.get()) c->LogicUpdate();
  }
};

/// Attribute lists with every index the game addresses: BaseAttribute 0-12, BuffAttribute 0-3,
/// ItemAttribute 0-8. HP 100, MP 50, defence 0, regeneration 0, floor 0, gold 0.
std::vector<CoreStats> StandardBase();
std::vector<CoreStats> StandardBuff();
std::vector<CoreStats> StandardItem();

/// Template names the test entity uses for its gold piles and item drops (empty marker objects).
inline const char* const kGoldTemplates[] = {"TestGold0", "TestGold1", "TestGold2"};
inline const char* const kItemTemplates[] = {"TestItem0", "TestItem1", "TestItem2"};

/// Registers "CoreTestEntity" and the marker templates (idempotent).
void RegisterCoreTestTemplates();

/// Handles to the parts of one instantiated test entity.
struct TestEntity {
  engine::GameObject* root = nullptr;
  engine::Rigidbody2D* body = nullptr;
  CoreTestController* controller = nullptr;
  ::Core* core = nullptr;
  BaseStats* stats = nullptr;
  Movement* movement = nullptr;
  CollisionSenses* senses = nullptr;
  DamageReceiver* damage = nullptr;
  KnockBackReceiver* knockBack = nullptr;
  PoiseDamageReceiver* poise = nullptr;
  Death* death = nullptr;
  ParticleManager* particles = nullptr;
  engine::GameObject* canvas = nullptr;

  CoreStats& Base(int i) const { return stats->BaseAttribute.at(i); }
  CoreStats& Buff(int i) const { return stats->BuffAttribute.at(i); }
  CoreStats& Item(int i) const { return stats->ItemAttribute.at(i); }
};

/// Instantiates "CoreTestEntity" at `at` (OnCreate has run; no frame yet).
TestEntity SpawnTestEntity(glm::vec2 at = glm::vec2(0.0f));

/// Live objects in the active scene whose name is `name`.
int CountNamed(const std::string& name);

}  // namespace core_test
