#pragma once
// PlayerAbilitystate: the base of the states that hand control to a weapon (attack, skill) and wait until the
// weapon says it has finished. They do not run the ground states' checks: nothing interrupts an attack.
#include "engine/object/event.h"
#include "player/player_state.h"

class Movement;
class Weapon;

class PlayerAbilitystate : public PlayerState {
 public:
  using PlayerState::PlayerState;

  void Enter() override;
  /// Once the weapon is done: idle without movement input, move with it.
  void LogicUpdata() override;
  void Exit() override;

  bool isAbilityDone = false;
  Movement* GetMovement();

 protected:
  /// Subscribes ExitHandler to the weapon's OnExit (for the state's lifetime) and removes it again.
  void ListenToWeapon(Weapon* weapon);
  void StopListening();
  /// The weapon's OnExit: the ability is done.
  void ExitHandler();
  /// Hands the held state of the button at `inputIndex` to the weapon when it changed.
  void ForwardInput(Weapon* weapon, int inputIndex);

 private:
  engine::Ref< ::Movement> movement;
  engine::Subscription exit_;
};
