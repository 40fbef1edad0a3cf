/*
 * Assembles an enemy's object tree in code and hands the pieces to its Entity. BuildEnemyBody puts
 * the solid body and visuals on the root, then adds the Core with its stats and receivers, the
 * attack positions and the canvas with the bars. Stats come from the kind's file through a shared
 * store, or from FillDefaultEnemyStats when that yields nothing. The entity's fields are wired at
 * the end, once the objects they point to exist.
 */
#include "enemies/enemy_rig.h"

#include <memory>
#include <optional>
#include <string>

#include "core/base_stats.h"
#include "core/collision_senses.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/death.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "core/particle_manager.h"
#include "core/poise_damage_receiver.h"
#include "core/scene_records.h"
#include "enemies/animation_to_state_mechine.h"
#include "enemies/entity.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "enemies/enemy_data.h"
#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// A kind's stats file is read once for all its enemies: a damaged one is told once, and each enemy of the kind
// takes the default stats. Stats are a component, so the store keeps the file's text and each enemy reads it.
struct KindStats {
  bool read = false;
  std::string text;

  // Parses the text into a throwaway BaseStats just to learn whether it is usable. A file that
  // cannot be read still gives a record, with `read` false and no text, so the caller can test the
  // flag.
  static std::shared_ptr<const KindStats> ReadAsset(std::string_view file, engine::json::UnknownKeys unknownKeys) {
    auto stats = std::make_shared<KindStats>();
    const std::string path = engine::files::AssetPath(file);
    if (std::optional<std::string> text = engine::files::ReadText(path)) {
      BaseStats probe;
      stats->read = engine::json::Read(*text, probe, path, unknownKeys);
      stats->text = std::move(*text);
    }
    return stats;
  }
};

// False tells the caller to use the defaults. Text that failed the first parse is not parsed
// again; good text is parsed into each enemy's own component, so enemies of one kind share no
// attribute values.
bool LoadKindStats(const std::string& file, BaseStats& stats) {
  const auto known = engine::GetAsset<KindStats>(file);
  return known->read && engine::json::Read(known->text, stats, file);
}

engine::GameObject* Child(engine::GameObject& parent, const char* name, glm::vec2 local = {0, 0}) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(glm::vec3(local, 0));
  return go;
}

engine::Image* Bar(engine::GameObject& bars, const char* name, glm::vec4 colour, float y) {
  engine::GameObject* go = Child(bars, name);
  auto* rt = go->AddComponent<engine::RectTransform>();
  // With sizeDelta zero the anchors alone set the size: the full width and half the height of the
  // parent. In the 44 by 9 bars rectangle, y = 0.5 gives the upper 4.5 units and y = 0 the lower
  // 4.5.
  rt->anchorMin = {0, y};
  rt->anchorMax = {1, y + 0.5f};
  rt->pivot = {0, 0};
  rt->sizeDelta = {0, 0};
  auto* image = go->AddComponent<engine::Image>();
  image->color = colour;
  image->fillMethod = engine::FillMethod::Horizontal;
  image->raycastTarget = false;
  return image;
}

}  // namespace

void FillDefaultEnemyStats(BaseStats& stats) {
  // Index:                 0 HP, 1 MP, 2 attack, 3 defence, 4 HP regen, 5 MP regen, 6 cooldown, 7 skill damage,
  //                        8, 9 knockback, 10, 11 move speed, 12 mana cost
  const float base[] = {100, 50, 10, 0, 0, 5, 1.5f, 8, 0, 0, 0, 1.5f, 10};
  const char* baseNames[] = {"HP",           "MP", "attack",    "defence", "HP regen",   "MP regen", "cooldown",
                             "skill damage", "-",  "knockback", "-",       "move speed", "mana cost"};
  // The lists are addressed by index, so they are emptied first; anything a failed read left
  // behind would shift every entry.
  stats.BaseAttribute.clear();
  // The bound must match the length of both arrays above, since a value and its name are paired by
  // position.
  for (int i = 0; i < 13; ++i) stats.BaseAttribute.emplace_back(baseNames[i], base[i], base[i]);
  stats.BuffAttribute.clear();
  const float buff[] = {30, 0, 0, 0};
  for (float v : buff) stats.BuffAttribute.emplace_back("buff", v, v);
  stats.ItemAttribute.clear();
  for (int i = 0; i < 9; ++i) stats.ItemAttribute.emplace_back("item", 1000, 0);
}

EnemyParts BuildEnemyBody(engine::GameObject& root, Entity& entity, const EnemyBody& body) {
  EnemyParts parts;
  root.SetLayer(body.bodyLayer);
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::BodyType::Dynamic);
  // Collisions must not spin the root, because the sprite, hurt box, attack positions and bars
  // would turn with it.
  rb->SetFixedRotation(true);
  rb->SetGravityScale(0);
  root.AddComponent<engine::CircleCollider2D>()->SetRadius(body.radius);
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  if (!body.sprite.empty()) sprite->SetSprite(body.sprite);
  sprite->SetSortingOrder(5);
  auto* anim = root.AddComponent<engine::Animator>();
  if (!body.controller.empty()) anim->SetController(body.controller);
  root.AddComponent<AnimationToStateMechine>();
  entity.audioSource = root.AddComponent<engine::AudioSource>();

  // The Core and its components, each on a child of the Core object.
  engine::GameObject* coreObj = Child(root, "Core");
  parts.core = coreObj->AddComponent<Core>();
  parts.stats = Child(*coreObj, "Stats")->AddComponent<BaseStats>();
  // Falls back both when no file is named and when the named one cannot be read, so the lists are
  // filled either way.
  if (body.statsFile.empty() || !LoadKindStats(body.statsFile, *parts.stats)) FillDefaultEnemyStats(*parts.stats);
  Child(*coreObj, "Movement")->AddComponent<Movement>();
  Child(*coreObj, "CollisionSenses")->AddComponent<CollisionSenses>();
  Child(*coreObj, "Particles")->AddComponent<ParticleManager>();

  // The hurt box carries the receivers: attackers look the interfaces up on the collider's own object.
  engine::GameObject* combat = Child(*coreObj, "Combat");
  combat->SetLayer(body.hurtLayer);
  auto* hurt = combat->AddComponent<engine::CircleCollider2D>();
  hurt->SetRadius(body.radius);
  // A trigger reports overlaps without pushing; the root's collider of the same radius does the
  // solid contact. Having its own object lets the hurt circle sit on a different layer from the
  // body.
  hurt->SetIsTrigger(true);
  auto* damage = combat->AddComponent<DamageReceiver>();
  combat->AddComponent<KnockBackReceiver>();
  combat->AddComponent<PoiseDamageReceiver>();
  parts.combat = combat;

  engine::GameObject* death = Child(*coreObj, "Death");
  death->SetTag(tags::kEnemyDeath);
  death->AddComponent<Death>();

  // Attack positions are children of the root, so the facing turn mirrors them.
  const glm::vec2 melee = entity.entityData ? entity.entityData->meleeAttackRect.center() : glm::vec2(0.5f, 0);
  parts.meleeAttackPosition = &Child(root, "MeleeAttackPosition", melee)->transform();
  parts.rangedAttackPosition = &Child(root, "RangedAttackPosition", body.rangedAttackPosition)->transform();

  // HP and MP bars over the head, on a world-space canvas that also holds the floating numbers.
  engine::GameObject* canvasObj = Child(root, "Canvas");
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
  canvas->sortingOrder = -10;
  // Heights follow the body's size: with a radius of 0.35 the bars sit 0.7 above the root, and the
  // damage offset set below is 0.95, which is higher than the bars.
  engine::GameObject* bars = Child(*canvasObj, "Bars", {0, body.radius + 0.35f});
  auto* barsRect = bars->AddComponent<engine::RectTransform>();
  barsRect->sizeDelta = {44, 9};
  auto* back = bars->AddComponent<engine::Image>();
  back->color = {0.05f, 0.05f, 0.08f, 0.8f};
  back->raycastTarget = false;
  entity.imageHp = Bar(*bars, "HP", {0.85f, 0.15f, 0.15f, 1}, 0.5f);
  entity.imageMp = Bar(*bars, "MP", {0.25f, 0.45f, 0.95f, 1}, 0.0f);
  parts.canvas = canvasObj;

  damage->CanvasObj = canvasObj;
  damage->canvasTransform = canvasObj;
  damage->numberTemplate = body.numberTemplate;
  damage->damageParticles = body.hitParticles;
  damage->offset = glm::vec3(0, body.radius + 0.6f, 0);

  entity.stats = parts.stats;
  entity.CanvasObj = canvasObj;
  entity.CombatObj = combat;
  // A virtual call, so the concrete enemy type can take the transforms it needs. Both must have
  // been created by now.
  entity.AssignAttackPositions(parts.meleeAttackPosition, parts.rangedAttackPosition);
  return parts;
}
