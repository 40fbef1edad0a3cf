/*
 * Builds the inside that the templates of fighting entities share, and returns pointers to the
 * parts a caller may still adjust. The Core object comes first, its helper objects hang below it,
 * and the number canvas sits directly under the root. The damage receiver is then wired to that
 * canvas and given the non-player colours, so a player template has to restyle it after
 * AddEntityCore returns.
 */
#include "content/templates/entity_parts.h"

#include <optional>

#include "core/base_stats.h"
#include "core/collision_senses.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "core/particle_manager.h"
#include "core/poise_damage_receiver.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/data/files.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"

// Only the health colour depends on isPlayer. All three fields are overwritten on every call, so
// the last call on a receiver decides its look.
void StyleFloatingNumbers(DamageReceiver& receiver, bool isPlayer) {
  receiver.numberColours.hpLoss = isPlayer ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 0.86f, 0.3f, 1.0f);
  receiver.numberColours.mp = {0.45f, 0.72f, 1.0f, 1.0f};
  receiver.regenerationNumbers = false;
}

EntityCoreParts AddEntityCore(engine::GameObject& root, const std::string& statsAsset, glm::vec2 hurtSize,
                              glm::vec2 hurtOffset, float numberHeight) {
  EntityCoreParts parts;
  engine::GameObject* coreObject = engine::CreateGameObject("Core", &root.transform());
  parts.core = coreObject->AddComponent<Core>();
  // Copies the root's layer at the moment of the call, so the root must have its final layer
  // before AddEntityCore runs.
  auto child = [&](const char* name) {
    engine::GameObject* go = engine::CreateGameObject(name, &coreObject->transform());
    go->SetLayer(root.layer());
    return go;
  };

  engine::GameObject* statsObject = child("Stats");
  parts.stats = statsObject->AddComponent<BaseStats>();
  const std::string path = engine::files::AssetPath(statsAsset);
  // An unreadable file is skipped without a message here, and the stats then keep the values they
  // were constructed with.
  if (std::optional<std::string> text = engine::files::ReadText(path)) parts.stats->ReadSave(*text, path);

  child("Movement")->AddComponent<Movement>();
  child("CollisionSenses")->AddComponent<CollisionSenses>();

  engine::GameObject* numbers = engine::CreateGameObject("NumberCanvas", &root.transform());
  auto* canvas = numbers->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
  canvas->sortingOrder = 5;

  parts.hurtObject = child("Combat");
  auto* hurt = parts.hurtObject->AddComponent<engine::BoxCollider2D>();
  hurt->SetIsTrigger(true);
  hurt->SetSize(hurtSize);
  // The offset is the box's centre: the player's height of 0.9 with offset 0.45 spans 0 to 0.9
  // above the root.
  hurt->SetOffset(hurtOffset);
  parts.hurtObject->AddComponent<engine::AudioSource>()->SetVolume(0.7f);
  parts.damageReceiver = parts.hurtObject->AddComponent<DamageReceiver>();
  parts.damageReceiver->damageParticles = "HitParticles";
  parts.damageReceiver->numberTemplate = "DamageNumber";
  parts.damageReceiver->CanvasObj = numbers;
  parts.damageReceiver->canvasTransform = numbers;
  parts.damageReceiver->CanvasShowTime = 1.0f;
  parts.damageReceiver->offset = glm::vec3(0.0f, numberHeight, 0.0f);
  parts.damageReceiver->audioClip = {engine::synth::Hit()};
  StyleFloatingNumbers(*parts.damageReceiver, false);
  parts.hurtObject->AddComponent<KnockBackReceiver>();
  parts.hurtObject->AddComponent<PoiseDamageReceiver>();

  child("ParticleManager")->AddComponent<ParticleManager>();
  return parts;
}
