/*
 * Plays the death sound on entry, then lays the body down and hides its gear anew on each update.
 * Once disappearTime has passed since entry, it deactivates the enemy and spawns deadObj, if one
 * is named, where the body lay.
 */
#include "enemies/states/dead_state.h"

#include "core/movement.h"
#include "enemies/enemy_sounds.h"
#include "enemies/entity.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"

DeadState::DeadState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                     std::shared_ptr<const D_DeadState> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void DeadState::Enter() {
  State::Enter();
  if (engine::AudioSource* audio = entity->audioSource.get(); audio && audio->enabled()) {
    audio->SetClip(EnemySound(stateData->deadClip));
    audio->Play();
  }
}

void DeadState::LogicUpdate() {
  State::LogicUpdate();
  ::Movement* move = Movement();
  // The facing picks the side: 1 tilts the body by 90 degrees, -1 by -90. Without a Movement it
  // counts as 1.
  const float f = move ? static_cast<float>(move->FaceingDirection) : 1.0f;
  entity->transform().SetEulerAngles(glm::vec3(0, 0, f * 90.0f));
  if (entity->CombatObj) entity->CombatObj->SetActive(false);
  if (entity->WeaponObj) entity->WeaponObj->SetActive(false);
  if (entity->CanvasObj) entity->CanvasObj->transform().SetEulerAngles(glm::vec3(0, 0, 90.0f));
  if (engine::Time::time() >= startTime + stateData->disappearTime) {
    const glm::vec3 where = entity->transform().position();
    entity->gameObject().SetActive(false);
    if (!entity->deadObj.empty()) engine::Instantiate(entity->deadObj, where);
  }
}
