/*
 * Steers a rushing enemy on each LogicUpdate and, while the charge lasts, sends out a pulse
 * whenever one is due. Enter clears isChargeTimeOver and starts the sound; LogicUpdate raises the
 * flag once chargeTime has passed. The steering does not depend on that flag, so the enemy keeps
 * homing in until the state is left.
 */
#include "enemies/states/charge_state.h"

#include "core/base_stats.h"
#include "core/damageable.h"
#include "core/movement.h"
#include "enemies/enemy_sounds.h"
#include "enemies/entity.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/time.h"

ChargeState::ChargeState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                         std::shared_ptr<const D_ChargeState> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void ChargeState::Enter() {
  State::Enter();
  isChargeTimeOver = false;
  if (engine::AudioSource* audio = entity->audioSource.get(); audio && audio->enabled()) {
    audio->SetClip(EnemySound(stateData->chargeClip));
    audio->Play();
  }
}

void ChargeState::LogicUpdate() {
  State::LogicUpdate();
  EnemyChanrgePos();
  const float now = engine::Time::time();
  if (now <= startTime + stateData->chargeTime) {
    // Enter does not reset nowTime, so a charge begun 1 s after a pulse waits the other 3 s. From
    // the initial 0 the first update pulses at once.
    if (now >= nowTime) {
      EnemyBuff();
      nowTime = now + kPulsePeriod;
    }
  } else {
    isChargeTimeOver = true;
  }
}

void ChargeState::EnemyChanrgePos() {
  ::Movement* move = Movement();
  if (!player || !move || !entity->stats) return;
  if (spriteOwner != player.get()) {
    spriteOwner = player;
    targetSprite = player->GetComponent<engine::SpriteRenderer>();
  }
  const engine::SpriteRenderer* sprite = targetSprite.get();
  const float w = sprite ? sprite->bounds().size.x : 0.0f;
  const glm::vec2 target = glm::vec2(player->transform().position());
  const glm::vec2 self = entity->Position();
  const float dx = target.x - self.x;
  const float dy = target.y - self.y;
  const float s = entity->stats->Attribute(attr::kBase, attr::kMoveSpeed).CurrentValue();
  // Aims half a sprite width short of the target's centre: with s = 3, dx = 6 and w = 2 the x
  // velocity is 3 * (6 - 1) = 15. Closer than w / 2 the sign turns and the enemy backs off to the
  // edge. With dx exactly 0 no new velocity is set.
  if (dx > 0)
    move->SetVelocity(glm::vec2(s * (dx - w / 2), s * dy));
  else if (dx < 0)
    move->SetVelocity(glm::vec2(s * (dx + w / 2), s * dy));
  FaceTarget();
}

void ChargeState::EnemyBuff() {
  if (!entity->stats) return;
  // A pulse is worth half the current attack, so 10 attack moves the attribute by 5.
  const float a = 0.5f * entity->stats->Attribute(attr::kBase, attr::kAttack).CurrentValue();
  const int n = statsAttNum;
  if (entity->enemyType == EnemyType::deBuffEnemy) {
    for (engine::Collider2D* c : buffDetectedObject)
      if (auto* target = c->gameObject().GetComponent<IDamageable>()) target->DecreaseAttribute(a, attr::kBase, n);
  } else if (entity->enemyType == EnemyType::BuffEnemy) {
    for (engine::Collider2D* c : buffDetectedObject)
      if (auto* target = c->gameObject().GetComponent<IDamageable>()) target->IncreaseAttribute(a, attr::kBase, n);
  }
}
