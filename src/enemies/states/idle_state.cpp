/*
 * Keeps an enemy standing for a time drawn anew on each entry, then raises isIdleTimeOver. The
 * turn, if asked for, happens in Exit, so it also comes when idling is cut short.
 */
#include "enemies/states/idle_state.h"

#include "core/movement.h"
#include "engine/base/random.h"
#include "engine/object/time.h"

IdleState::IdleState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                     std::shared_ptr<const D_IdleState> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void IdleState::Enter() {
  State::Enter();
  Stop();
  isIdleTimeOver = false;
  SetRandomIdleTime();
}

void IdleState::LogicUpdate() {
  State::LogicUpdate();
  // Repeated on each update so that a push received meanwhile does not carry on.
  Stop();
  if (engine::Time::time() >= startTime + idleTime) isIdleTimeOver = true;
}

void IdleState::Exit() {
  if (flipAfterIdle)
    if (::Movement* move = Movement()) move->Filp();
  State::Exit();
}

void IdleState::SetRandomIdleTime() {
  idleTime = engine::Random::Range(stateData->minIdleTime, stateData->maxIdleTime);
}
