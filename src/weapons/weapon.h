#pragma once
// Weapon: runs the attack cycle of one weapon object (start, let the animation play, finish, advance the combo).
// What an attack does is left to the weapon components beside it, which answer OnEnter, OnExit and the
// animation events relayed by the AnimationEventHandler on the child "Base".
#include <memory>

#include "core/animation_event_handler.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "weapons/timer.h"
#include "weapons/weapon_data_so.h"

class Core;
class PlayerInputHandler;

class Weapon : public engine::Component {
 public:
  Weapon();
  ~Weapon() override;

  /// Raised when CurrentInput changes, with the new value.
  engine::Event<bool> OnCurrentInputChange;
  /// The weapon's data asset (set by its generator, or by setData).
  std::shared_ptr<const WeaponDataSO> Data;
  /// Seconds after an attack within which the next attack continues the combo.
  float attackCounterResetCooldown = 1.0f;
  /// Raised when an attack begins.
  engine::Event<> OnEnter;
  /// Raised when an attack ends (and once before the weapon's first frame).
  engine::Event<> OnExit;

  engine::Ref<engine::Animator> anim;       ///< on "Base": plays the attack animations
  engine::Ref<engine::Animator> skillAnim;  ///< on "SkillRelease"
  engine::Ref<engine::GameObject> BaseObject;
  engine::Ref<engine::GameObject> WeaponSpriteObject;
  engine::Ref<engine::GameObject> SkillRelease;
  engine::Ref<engine::GameObject> ReadyShoot;  ///< the aiming indicator
  engine::Ref<AnimationEventHandler> EventHandler;
  /// The wielder's input handler, handed in by the player that wields the weapon.
  engine::Ref<PlayerInputHandler> inputHandler;
  /// The wielder's core (given by SetCore).
  engine::Ref< ::Core> Core;
  /// Plays the attack sounds (set on the weapon object).
  engine::Ref<engine::AudioSource> AudioSource;
  std::unique_ptr<Timer> attackCounterResetTimer;
  bool isShowReadyShoot = false;
  /// True while no attack runs (false from Enter/SkillEnter to Exit/SkillExit); the generator sets it after a build.
  bool isAttack = false;

  /// Index of the next attack of the combo.
  int CurrentAttackCounter() const { return currentAttackCounter; }
  /// Stores the value when it is a valid attack index (below NumberOfAttacks), else 0.
  void SetCurrentAttackCounter(int value);
  bool CurrentInput() const { return currentInput; }
  /// Stores the held state; raises OnCurrentInputChange only when it changed.
  void SetCurrentInput(bool value);

  void Enter();
  void SkillEnter();
  void Exit();
  void SkillExit();
  void ResetAttackCounter();
  void OnSkillShow();
  void OffSkillShow();
  void ShowReadyShoot();
  void DisReadyShoot();
  void SetCore(::Core* core);
  void setData(std::shared_ptr<const WeaponDataSO> data);

  const engine::OperationTable* Operations() const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void Update() override;

 private:
  void Begin();
  void Finish();
  int AttackCount() const { return Data ? Data->NumberOfAttacks : 0; }

  int currentAttackCounter = 0;
  bool currentInput = false;

  // What OnEnable subscribed, removed again by OnDisable.
  std::vector<engine::Subscription> subs_;
};
