/*
 * Builds a complete fighting entity for tests out of the real core components and hands back
 * pointers to its parts. Registration stores the builder under a template name, spawning
 * instantiates that template, and the handles are then looked up in the finished tree. The
 * attribute lists give the entity known starting numbers. The gold and item templates are empty,
 * so a drop leaves only a named object, which can be counted by name.
 */
#include "support/core_rig.h"

#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/object/scene.h"
#include "engine/ui/canvas.h"

namespace core_test {

// The position in the list is the index the game uses, so a record added, removed or moved shifts
// the ones after it. The repeated "备用" entries hold their places.
std::vector<CoreStats> StandardBase() {
  // Creation fills every BaseAttribute record to its maximum, so the maxima are the starting values.
  return {{"血量", 100, 100}, {"蓝量", 50, 50},   {"攻击", 10, 10},   {"防御", 0, 0}, {"血量恢复", 0, 0},
          {"蓝量恢复", 0, 0}, {"技能cd", 1, 1},   {"技能伤害", 5, 5}, {"备用", 0, 0}, {"击退强度", 5, 5},
          {"备用", 0, 0},     {"移动速度", 3, 3}, {"耗蓝", 10, 10}};
}

std::vector<CoreStats> StandardBuff() {
  return {{"韧性", 10, 10}, {"吸血", 1, 0}, {"备用", 10, 0}, {"眩晕强度", 10, 2}};
}

// The last number of each record is its starting value, so everything here begins at 0. The floor
// is at index 6 and the gold at index 7.
std::vector<CoreStats> StandardItem() {
  return {{"大红", 99, 0}, {"大蓝", 99, 0},   {"小红", 99, 0},     {"小蓝", 99, 0}, {"钥匙", 99, 0},
          {"药钥", 99, 0}, {"层数", 1000, 0}, {"金币", 100000, 0}, {"武器槽", 5, 0}};
}

namespace {
engine::GameObject* Child(engine::GameObject& parent, const char* name) {
  return engine::CreateGameObject(name, &parent.transform());
}

// The controller is added before the Core that its OnCreate looks up, and fields are set after
// AddComponent. Both rely on creation running only once the whole tree is built.
void BuildEntity(engine::GameObject& root) {
  root.AddComponent<engine::Rigidbody2D>()->SetFixedRotation(true);
  root.AddComponent<CoreTestController>();

  engine::GameObject* coreObject = Child(root, "Core");
  coreObject->AddComponent<::Core>();

  auto* stats = Child(*coreObject, "Stats")->AddComponent<BaseStats>();
  stats->BaseAttribute = StandardBase();
  stats->BuffAttribute = StandardBuff();
  stats->ItemAttribute = StandardItem();

  Child(*coreObject, "Movement")->AddComponent<Movement>();
  Child(*coreObject, "Senses")->AddComponent<CollisionSenses>();

  // Built before Hurt because the damage receiver below takes a pointer to it. It hangs from the
  // root, not from the Core's object.
  engine::GameObject* canvas = Child(root, "Canvas");
  canvas->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;

  engine::GameObject* hurt = Child(*coreObject, "Hurt");
  hurt->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
  hurt->AddComponent<engine::AudioSource>();
  auto* damage = hurt->AddComponent<DamageReceiver>();
  damage->numberTemplate = "DamageNumber";
  damage->damageParticles = "HitParticles";
  damage->audioClip = {engine::synth::Hit("hit")};
  damage->CanvasObj = canvas;
  damage->canvasTransform = canvas;
  damage->CanvasShowTime = 1.0f;
  damage->offset = glm::vec3(0.0f, 1.0f, 0.0f);
  hurt->AddComponent<KnockBackReceiver>();
  hurt->AddComponent<PoiseDamageReceiver>();

  auto* death = Child(*coreObject, "Death")->AddComponent<Death>();
  death->moneyPre.assign(std::begin(kGoldTemplates), std::end(kGoldTemplates));
  death->dropSprites.assign(std::begin(kItemTemplates), std::end(kItemTemplates));
  Child(*coreObject, "Particles")->AddComponent<ParticleManager>();
}
}  // namespace

void RegisterCoreTestTemplates() {
  engine::Templates::Register("CoreTestEntity", BuildEntity);
  for (const char* name : kGoldTemplates) engine::Templates::Register(name, [](engine::GameObject&) {});
  for (const char* name : kItemTemplates) engine::Templates::Register(name, [](engine::GameObject&) {});
}

TestEntity SpawnTestEntity(glm::vec2 at) {
  // Registering here lets a test spawn an entity without any set-up call of its own.
  RegisterCoreTestTemplates();
  TestEntity e;
  e.root = engine::Instantiate("CoreTestEntity", glm::vec3(at, 0.0f));
  e.body = e.root->GetComponent<engine::Rigidbody2D>();
  e.controller = e.root->GetComponent<CoreTestController>();
  e.core = e.root->GetComponentInChildren<::Core>(true);
  e.stats = e.root->GetComponentInChildren<BaseStats>(true);
  e.movement = e.root->GetComponentInChildren<Movement>(true);
  e.senses = e.root->GetComponentInChildren<CollisionSenses>(true);
  e.damage = e.root->GetComponentInChildren<DamageReceiver>(true);
  e.knockBack = e.root->GetComponentInChildren<KnockBackReceiver>(true);
  e.poise = e.root->GetComponentInChildren<PoiseDamageReceiver>(true);
  e.death = e.root->GetComponentInChildren<Death>(true);
  e.particles = e.root->GetComponentInChildren<ParticleManager>(true);
  // The canvas is kept as a game object, so it is found by its name under the root; without such a
  // child the handle is null.
  e.canvas = e.root->transform().Find("Canvas") ? &e.root->transform().Find("Canvas")->gameObject() : nullptr;
  return e;
}

int CountNamed(const std::string& name) {
  int n = 0;
  // Objects that are no longer alive are skipped even if the scene still lists them.
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects())
    if (go->alive() && go->name() == name) ++n;
  return n;
}

}  // namespace core_test
