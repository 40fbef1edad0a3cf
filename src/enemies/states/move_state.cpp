/*
 * Patrols with a duration and a direction type drawn on each entry. LogicUpdate sets the velocity
 * from the current move speed, flips the facing at walls and raises isMoveIdleTimeOver when the
 * drawn time is up.
 */
#include "enemies/states/move_state.h"

#include "core/base_stats.h"
#include "core/movement.h"
#include "enemies/enemy_sounds.h"
#include "enemies/entity.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/object/time.h"

MoveState::MoveState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                     std::shared_ptr<const D_MoveState> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void MoveState::Enter() {
  State::Enter();
  if (engine::AudioSource* audio = entity->audioSource.get(); audio && audio->enabled()) {
    audio->SetClip(EnemySound(stateData->moveClip));
    audio->Play();
    audio->SetLoop(true);
  }
  engine::PrivateRandom random;
  // The upper bounds are exclusive: 3 to 8 seconds, and type 1 or 2.
  rangeTime = random.Next(3, 9);
  moveType = random.Next(1, 3);
  isMoveIdleTimeOver = false;
}

void MoveState::LogicUpdate() {
  State::LogicUpdate();
  ::Movement* move = Movement();
  if (move && entity->stats) {
    const float s = entity->stats->Attribute(attr::kBase, attr::kMoveSpeed).CurrentValue();
    if (moveType == 2) {
      move->SetVelocityX(s * static_cast<float>(move->FaceingDirection));
      move->SetEntityVelocityY(s * static_cast<float>(move->FaceingDirectionY));
      // One wall is enough to reverse both axes, so a diagonal walker goes back the way it came.
      if (wallCheckX || wallCheckY) move->FilpXY();
    } else if (moveType == 1) {
      move->SetEntityVelocityY(s * static_cast<float>(move->FaceingDirectionY));
      if (wallCheckY) move->FilpY();
    }
  }
  if (engine::Time::time() >= startTime + static_cast<float>(rangeTime)) isMoveIdleTimeOver = true;
}

void MoveState::Exit() {
  // The other states play their clips on the same audio source, and a loop left on would repeat
  // those too. It is cleared even if the source has been disabled since Enter.
  if (engine::AudioSource* audio = entity->audioSource.get()) audio->SetLoop(false);
  State::Exit();
}
