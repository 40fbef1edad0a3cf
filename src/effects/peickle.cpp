/*
 * Alternates a spike trap between two timed phases and deals its damage on an animation event.
 * Update compares the time since the last switch with the current phase's duration, sets the
 * animator flag and the sound, and swaps the two phase flags. The strike does not look at those
 * flags: OnPrickle makes its own box query whenever it is called.
 */
#include "effects/peickle.h"

#include "core/movement.h"
#include "core/scene_records.h"
#include "effects/strike.h"
#include "effects/trap_damage.h"
#include "effects/trap_sound.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"

void Peickle::OnStart() {
  player = engine::FindWithTag(tags::kPlayer);
  prickleAnimator = GetComponent<engine::Animator>();
  Pricklemovement = FindRecord<Movement>(tags::kMovement);
  if (!source) source = GetComponent<engine::AudioSource>();
}

void Peickle::Update() {
  const float now = engine::Time::time();
  interval = now - lastTime;
  bool change = false;
  // The offPrickle phase is the one that sets the animator's flag to true and lets the trap sound;
  // the onPrickle phase sets it to false and silences the source.
  if (offPrickle) {
    if (engine::GameObject* p = player.get())
      ApplyTrapSoundVolume(source.get(), transform().position(), p->transform().position(), soundDistance);
    if (prickleAnimator) prickleAnimator->SetBool("enable", true);
    change = interval > offPrickleTime;
  } else if (onPrickle) {
    if (source) source->SetEnabled(false);
    if (prickleAnimator) prickleAnimator->SetBool("enable", false);
    change = interval > onPrickleTime;
  }
  if (change) {
    lastTime = now;
    // Both flags flip together, so they stay opposite as they began. With both false neither
    // branch above would run and the rhythm would stop.
    onPrickle = !onPrickle;
    offPrickle = !offPrickle;
  }
}

void Peickle::OnPrickle() {
  const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
  const glm::vec2 size = sprite ? sprite->bounds().size : glm::vec2(0.0f);
  const float damage = TrapDamage(player.get());
  // A player facing 1 gives a push of -1, and without a movement record the push is also -1.
  const int direction = Pricklemovement ? -Pricklemovement->FaceingDirection : -1;
  for (engine::Collider2D* c :
       engine::Physics2D::OverlapBoxAll(glm::vec2(transform().position()), size, 0.0f, whatIsPlayer))
    StrikeTarget(c->gameObject(), damage, knockbackAngle, knockbackStrength, direction);
}

const engine::OperationTable* Peickle::Operations() const {
  static const auto table = engine::OperationTable(Component::Operations())
                                .Add("OnPrickle", &Peickle::OnPrickle)
                                .Add("OffPrickle", &Peickle::OffPrickle);
  return &table;
}
