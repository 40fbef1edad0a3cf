// The traps of the dungeon: the spike plate that strikes on its rhythm, the wall launcher that lets arrows fall
// on whoever crosses its line, and the arrow itself. Their damage is the floor number.
#include "content/draw_order.h"
#include "content/art/trap_art.h"
#include "content/registrations.h"
#include "effects/peickle.h"
#include "effects/up_wall.h"
#include "effects/wall_bow.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::synth::Voice;
using engine::synth::Wave;

constexpr int kPlayerLayer = 10;
constexpr int kEnemyLayer = 11;
// Walls: the default layer (solid props, the training fence) and the dungeon wall layer.
constexpr int kWallMask = engine::LayerBit(0) | engine::LayerBit(8);

engine::AudioClipPtr SpikeSound() {
  static engine::AudioClipPtr clip = [] {
    Voice scrape{Wave::Noise, 5200, 2600, 0.12f, 0.5f, 0, {0.002f, 0.05f, 0.3f, 0.08f}};
    Voice ring{Wave::Square, 1400, 1250, 0.10f, 0.14f, 0.01f, {0.002f, 0.04f, 0.4f, 0.12f}};
    return engine::synth::Make("spike_trap", {scrape, ring});
  }();
  return clip;
}

engine::AudioClipPtr ArrowSound() {
  static engine::AudioClipPtr clip = [] {
    Voice twang{Wave::Triangle, 220, 140, 0.12f, 0.5f, 0, {0.002f, 0.06f, 0.3f, 0.1f}};
    Voice hiss{Wave::Noise, 3000, 1800, 0.18f, 0.25f, 0.03f, {0.01f, 0.08f, 0.3f, 0.05f}};
    return engine::synth::Make("wall_arrow", {twang, hiss});
  }();
  return clip;
}

// A source the trap rules switch on when the player is in earshot; switching it on plays its sound.
engine::AudioSource* TrapSource(engine::GameObject& root, engine::AudioClipPtr clip) {
  auto* source = root.AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->playOnAwake = true;
  source->SetEnabled(false);
  return source;
}

void BuildSpikeTrap(engine::GameObject& root) {
  EnsureTrapArt();
  auto* picture = root.AddComponent<engine::SpriteRenderer>();
  picture->SetSprite("trap_spikes_0");
  picture->SetSortingOrder(draw_order::kGround);
  root.AddComponent<engine::Animator>()->SetController("spike_trap");
  auto* trap = root.AddComponent<Peickle>();
  trap->whatIsPlayer = engine::LayerBit(kPlayerLayer) | engine::LayerBit(kEnemyLayer);
  trap->source = TrapSource(root, SpikeSound());
  trap->soundDistance = 8.0f;
}

void BuildWallLauncher(engine::GameObject& root) {
  EnsureTrapArt();
  auto* picture = root.AddComponent<engine::SpriteRenderer>();
  picture->SetSprite("prop_arrow_launcher");
  picture->SetSortingOrder(draw_order::kStanding);
  auto* launcher = root.AddComponent<Up_Wall>();
  launcher->arrowTemplate = "WallArrow";
  launcher->shootTime = 1.5f;
  launcher->player = engine::LayerBit(kPlayerLayer);
  launcher->endPos = {0.0f, -7.0f, 0.0f};
}

void BuildWallArrow(engine::GameObject& root) {
  EnsureTrapArt();
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::BodyType::Kinematic);
  auto* picture = root.AddComponent<engine::SpriteRenderer>();
  picture->SetSprite("trap_arrow");
  picture->SetSortingOrder(22);
  auto* arrow = root.AddComponent<Wall_Bow>();
  arrow->whatIsPlayer = engine::LayerBit(kPlayerLayer) | kWallMask;
  arrow->radius = 0.18f;
  arrow->speed = 7.0f;
  arrow->offset = {0.0f, -1.3f, 0.0f};  // the tip, below the launcher's own wall
  arrow->knockbackAngle = {0.0f, -1.0f};
  arrow->knockbackStrength = 6.0f;
  arrow->source = TrapSource(root, ArrowSound());
  arrow->soundDistance = 10.0f;
  // An arrow that meets nothing (a gap in the wall below) still ends.
  engine::Destroy(&root, 4.0f);
}

}  // namespace

void content::RegisterTrapTemplates() {
  engine::Templates::Register("SpikeTrap", BuildSpikeTrap);
  engine::Templates::Register("WallLauncher", BuildWallLauncher);
  engine::Templates::Register("WallArrow", BuildWallArrow);
}
