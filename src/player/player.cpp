/*
 * Wires the player together and drives it. Creation finds the weapons, hands them the core and
 * input handler, and builds the states around one state machine and one set of tuning data; start
 * then enters idle. Frame, physics and animation calls go to the machine's current state with no
 * null check, so that first Initialize has to come before any of them.
 */
#include "player/player.h"

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/object/transform.h"
#include "player/player_attack_state.h"
#include "player/player_back_jump_state.h"
#include "player/player_death_state.h"
#include "player/player_idle_state.h"
#include "player/player_move_state.h"
#include "player/player_skill_state.h"
#include "shell/death_att.h"
#include "weapons/weapon.h"

// Defined here because the header only forward-declares the states, and unique_ptr needs their
// full types to destroy them.
Player::Player() = default;
// The states unsubscribe from the weapons in their destructors, so they go before anything else.
Player::~Player() {
  // Left to themselves, members go in reverse order of declaration, which would drop the weapon
  // references before these states.
  primaryAttack.reset();
  skillState.reset();
}

void Player::OnCreate() {
  audioSource = GetComponent<engine::AudioSource>();
  Core = GetComponentInChildren< ::Core>();
  // Gives null when the child is missing or carries no Weapon; the loop below skips such a slot.
  auto weaponOn = [this](const char* child) -> Weapon* {
    engine::Transform* t = transform().Find(child);
    return t ? t->gameObject().GetComponent<Weapon>() : nullptr;
  };
  primaryWeapon = weaponOn("PrimaryWeapon");
  secondaryWeapon = weaponOn("SecondaryWeapon");
  skillWeapon = weaponOn("Skill");
  PlayerInputHandler* input = GetComponent<PlayerInputHandler>();
  for (Weapon* w : {primaryWeapon.get(), secondaryWeapon.get(), skillWeapon.get()}) {
    if (!w) continue;
    w->SetCore(Core.get());
    w->inputHandler = input;
  }
  // The states receive this pointer in their constructors, so it must be filled before they are
  // built.
  if (!playerData) playerData = PlayerData::Load();

  stateMachine = std::make_unique<PlayerStateMachine>();
  PlayerStateMachine* sm = stateMachine.get();
  idleState = std::make_unique<PlayerIdleState>(this, sm, playerData, "idle");
  moveState = std::make_unique<PlayerMoveState>(this, sm, playerData, "move");
  jumpBackState = std::make_unique<PlayerBackJumpState>(this, sm, playerData, "backjump");
  // Attack and skill share the "attack" animator name; the weapon and the input index tell them
  // apart.
  primaryAttack = std::make_unique<PlayerAttackState>(this, sm, playerData, "attack", primaryWeapon.get(), primary);
  skillState = std::make_unique<PlayerSkillState>(this, sm, playerData, "attack", skillWeapon.get(), skill);
  deathState = std::make_unique<PlayerDeathState>(this, sm, playerData, "death");
}

void Player::OnStart() {
  anim = GetComponent<engine::Animator>();
  inputHandler = GetComponent<PlayerInputHandler>();
  rb = GetComponent<engine::Rigidbody2D>();
  if (!FindRecord<DeathAtt>(tags::kData))
    engine::log::Warning("Player '{}': no DeathAtt on an object tagged \"data\"; the player cannot die here", name());
  stateMachine->Initialize(idleState.get());
}

void Player::Update() {
  if (audioSource) {
    const bool moving = stateMachine->currentState == moveState.get();
    // With a move speed of 0, or no attributes to read, the footsteps stay silent even in the move
    // state.
    const bool canRun = damageReceiver && damageReceiver->baseStats &&
                        damageReceiver->baseStats->Attribute(attr::kBase, attr::kMoveSpeed).CurrentValue() != 0;
    audioSource->SetEnabled(moving && canRun);
  }
  if (Core) Core->LogicUpdate();
  // This call may change the current state; the new state gets its first step from here in the
  // next frame.
  stateMachine->currentState->LogicUpdata();
  // The quaternion takes w first, so this is no rotation. It comes after the state's step, which
  // may just have turned the player.
  if (mipCamera) mipCamera->transform().SetRotation(glm::quat(1, 0, 0, 0));
}

void Player::OnPhysicsStep() { stateMachine->currentState->PhysicUpdata(); }

void Player::AnimaitonTrigger() { stateMachine->currentState->AnimationTrigger(); }
void Player::FinishTrigger() { stateMachine->currentState->AnimationFinishTrigger(); }

// Deals no damage: it makes the player hittable again after OffDamage.
void Player::OnDamage() {
  if (damageReceiver) damageReceiver->SetEnabled(true);
}
void Player::OffDamage() {
  if (damageReceiver) damageReceiver->SetEnabled(false);
}

const engine::OperationTable* Player::Operations() const {
  // Built on the first call and shared by all players, starting from the base component's
  // operations.
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("AnimaitonTrigger", &Player::AnimaitonTrigger)
                                .Add("FinishTrigger", &Player::FinishTrigger)
                                .Add("OnDamage", &Player::OnDamage)
                                .Add("OffDamage", &Player::OffDamage);
  return &table;
}
