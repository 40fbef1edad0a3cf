/*
 * Turns a standing enemy around at fixed intervals and reports through two flags: isAllTurnDone
 * when the last turn is made, isAllTurnsTimeDone one interval later.
 */
#include "enemies/states/look_for_player_state.h"

#include "core/movement.h"
#include "engine/object/time.h"

LookForPlayerState::LookForPlayerState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                                       std::shared_ptr<const D_LookForPlayer> data)
    : State(entity, stateMachine, std::move(animBoolName)), stateData(std::move(data)) {}

void LookForPlayerState::Enter() {
  State::Enter();
  isAllTurnDone = false;
  isAllTurnsTimeDone = false;
  lastTurnTime = startTime;
  amountOfTurnsDone = 0;
  Stop();
}

void LookForPlayerState::LogicUpdate() {
  State::LogicUpdate();
  Stop();
  const float now = engine::Time::time();
  ::Movement* move = Movement();
  // This turn skips the wait but counts towards amountOfTurns, and the request is used up.
  if (turnImmediately) {
    if (move) move->Filp();
    lastTurnTime = now;
    turnImmediately = false;
    ++amountOfTurnsDone;
  } else if (now >= lastTurnTime + stateData->timeBetwenTurns && !isAllTurnDone) {
    if (move) move->Filp();
    lastTurnTime = now;
    ++amountOfTurnsDone;
  }
  if (amountOfTurnsDone >= stateData->amountOfTurns) isAllTurnDone = true;
  // With 2 turns 1 s apart, the turns come at about 1 s and 2 s and this flag at 3 s.
  if (now >= lastTurnTime + stateData->timeBetwenTurns && isAllTurnDone) isAllTurnsTimeDone = true;
}
