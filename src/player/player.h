#pragma once
// Player: the controller on the player's root object. It runs the core's logic and then the current state's
// each frame, the state's physics step each physics step, and forwards its animator's events to the state.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "player/player_data.h"
#include "player/player_input_handler.h"
#include "player/player_state_machine.h"

namespace engine {
class Rigidbody2D;
}
class Core;
class DamageReceiver;
class PlayerAttackState;
class PlayerBackJumpState;
class PlayerDeathState;
class PlayerIdleState;
class PlayerMoveState;
class PlayerSkillState;
class Weapon;

class Player : public engine::Component {
 public:
  Player();
  ~Player() override;

  std::unique_ptr<PlayerStateMachine> stateMachine;
  std::unique_ptr<PlayerIdleState> idleState;
  std::unique_ptr<PlayerMoveState> moveState;
  std::unique_ptr<PlayerBackJumpState> jumpBackState;
  std::unique_ptr<PlayerAttackState> primaryAttack;
  std::unique_ptr<PlayerSkillState> skillState;
  std::unique_ptr<PlayerDeathState> deathState;

  /// Tuning; the game's asset unless the scene sets another before creation.
  std::shared_ptr<const PlayerData> playerData;
  engine::Ref< ::DamageReceiver> damageReceiver;
  /// The minimap camera's object (kept unrotated while the player turns).
  engine::Ref<engine::GameObject> mipCamera;
  engine::Ref< ::Core> Core;
  engine::Ref<engine::Animator> anim;
  engine::Ref<PlayerInputHandler> inputHandler;
  engine::Ref<engine::Rigidbody2D> rb;
  /// The footstep loop.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<Weapon> primaryWeapon;
  engine::Ref<Weapon> secondaryWeapon;
  engine::Ref<Weapon> skillWeapon;

  /// Animation events of the player's sprite animator, passed to the state current when they fire.
  void AnimaitonTrigger();
  void FinishTrigger();
  /// Switch the damage receiver on and off (the back jump's untouchable time).
  void OnDamage();
  void OffDamage();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void OnPhysicsStep() override;
};
