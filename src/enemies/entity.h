#pragma once
// Entity: the common base of every enemy type. It senses walls, the player and allies, owns the state machine,
// keeps the HP and MP bars filled and plays its sound louder the nearer the player is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/enemy_type.h"
#include "enemies/enemy_data.h"
#include "enemies/finite_state_machine.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class AnimationToStateMechine;
class BaseStats;
class Core;
class Movement;

class Entity : public engine::Component {
 public:
  Entity();
  ~Entity() override;

  // Sensing. Each answers from the world as it is now; the two ally scans also keep what they searched.
  virtual bool CheckWallX();
  virtual bool CheckWallY();
  virtual bool CheckPlayerInminRange();
  virtual bool CheckPlayerInMaxRange();
  virtual bool CheckPlayerInLongAttackAction();
  /// First ally within maxChekcPlayerRange whose buff attribute is below its maximum; keeps the hits in colMax.
  virtual engine::Collider2D* CheckEnemyCollider2DInMaxAction();
  /// The same within longAttackRange; keeps the hits in colRange.
  virtual engine::Collider2D* CheckEnemyCollider2DInLongAction();
  virtual bool CheckPlayerMeleeAttackAction();
  /// 1 (MP) for MpEnemy and deMpEnemy, else 0 (HP).
  virtual int WhatIsBaseStats();
  virtual void DamageHop(float velocity);
  /// Where this type's attack states strike from; the enemy body builder hands over its attack points.
  virtual void AssignAttackPositions(engine::Transform* /*melee*/, engine::Transform* /*ranged*/) {}
  /// Refills poise to its maximum, straight into the record.
  void ResetStunResistance();

  ::Movement* Movement();
  int GetLastDamageDirection() const { return LastDamageDirection; }
  void SetLastDamageDirection(int direction) { LastDamageDirection = direction; }

  /// The position the probes and ranges are measured from.
  glm::vec2 Position() const;

  EnemyType enemyType = EnemyType::meleeEnemy;
  BuffEnemyType buffEnemyType = BuffEnemyType::NobuffEnemy;
  std::string deadObj;  ///< template created where the enemy vanishes after death
  std::unique_ptr<FiniteStateMachine> stateMachine;
  std::shared_ptr<const D_Entiry> entityData;
  engine::Ref<engine::Animator> anim;
  engine::Ref<AnimationToStateMechine> atsm;
  int LastDamageDirection = 0;
  engine::Ref<::Core> Core;
  engine::Ref<engine::Image> imageHp;
  engine::Ref<engine::Image> imageMp;
  engine::Ref<engine::GameObject> CombatObj;
  engine::Ref<engine::GameObject> WeaponObj;
  engine::Ref<engine::GameObject> CanvasObj;
  glm::vec2 velocityWorkspace{0.0f};
  engine::Transform* wallCheck = nullptr;
  engine::Ref<BaseStats> stats;
  bool isStuned = false;
  bool isDead = false;
  glm::vec2 offset{0.0f};
  glm::vec2 offsetWallX{0.0f};
  glm::vec2 offsetWallY{0.0f};
  std::vector<engine::Collider2D*> colMax;
  std::vector<engine::Collider2D*> colRange;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> player;
  float soundDistance = 10;
  float attTime = 3;
  bool EnemyCanAtt = false;

  /// The enemy whose object is `object` or one of its ancestors (what GetComponentInParent<Entity> answers),
  /// found through the live enemies instead of every component on the way.
  static Entity* OwnerOf(const engine::GameObject& object);

  /// The volume at a distance already rounded up to a whole number (may be negative: silence).
  static float SoundVolume(float roundedDistance);

 protected:
  /// Loads the records of an enemy kind into the given fields, each from the file its type names.
  template <class... D>
  static void LoadRecords(std::string_view kind, std::shared_ptr<const D>&... records) {
    ((records = LoadEnemyRecord<D>(kind)), ...);
  }
  /// A state of `owner`'s type S with its animation bool and its record (the record's defaults when there is
  /// none); extra arguments (an attack position) go between the two, as the states take them.
  template <class S, class Owner, class D, class... Extra>
  static std::unique_ptr<S> MakeState(Owner* owner, const char* animBoolName, const std::shared_ptr<const D>& record,
                                      Extra... extra) {
    return std::make_unique<S>(owner, owner->stateMachine.get(), animBoolName, extra..., OrDefault(record));
  }
  /// What every enemy type does alike with its states: the machine starts in `first`, breaking poise leads to
  /// `stun` and HP reaching zero to `dead`. The type's OnCreate calls it once its states exist.
  void UseStates(State* first, State* stun, State* dead);

  /// Poise broke / HP reached zero: to the stun / dead state given to UseStates.
  virtual void HandlePoiseZero();
  virtual void HandleDead();
  /// Subscribes HandlePoiseZero to poise's zero event and HandleDead to HP's (UseStates does it).
  void SubscribeZeroHandlers();
  /// Removes exactly those two subscriptions; the type's OnDestroy calls it.
  void UnsubscribeZeroHandlers();

  void OnCreate() override;
  /// The state machine starts in the first state.
  void OnStart() override;
  /// Enemy types that override it call it too.
  void OnDestroy() override;
  void Update() override;
  void OnPhysicsStep() override;

  /// The HP and MP bar fill.
  void FillBars();

 private:
  void UpdateSound();
  void UpdateProbeCentres();
  engine::Collider2D* ScanHurtAllies(float radius, std::vector<engine::Collider2D*>& hits);
  /// Whether anything on whatIsPlayer overlaps the circle of `radius` around the enemy.
  bool PlayerWithin(float radius);
  /// Whether one of the enemy's own colliders is on `mask` and covers its centre: then every circle around it
  /// finds something (a healer always senses itself among its allies).
  bool SelfWithin(int mask, glm::vec2 here);
  std::vector<engine::Ref<engine::Collider2D>> ownColliders;
  bool ownCollidersFound = false;
  // The layers of the own colliders' objects (-1: gone), read again only after some object changed layer, so
  // the colliders on no layer of the mask are passed over without reading them.
  std::vector<int> ownLayers;
  std::uint64_t ownLayersRead = ~std::uint64_t{0};

  // The three range checks share their centre and mask. Whether the widest of them found anything is kept
  // until the enemy, anything else or the time moves, so a far player costs one query instead of three.
  struct WidestCheck {
    float time = -1;
    bool fixedStep = false;
    std::uint64_t transforms = 0;
    glm::vec2 at{0.0f};
    bool any = false;
  } widest;

  // The two ally scans share their centre and mask: the wider circle is searched once and the narrower one
  // picks its hits from what that found, for as long as nothing in the world or the time moves.
  struct AllyScan {
    float time = -1;
    std::int64_t frame = -1;
    bool fixedStep = false;
    std::uint64_t world = 0, layers = 0, destroys = 0;
    glm::vec2 at{0.0f};
    int mask = 0;
    float radius = 0;
    std::vector<engine::Collider2D*> hits;
  } allies;

  engine::Ref<::Movement> movement;
  // The zero-event subscriptions, kept to remove exactly these (from the lists they were added to).
  engine::Subscription poiseZero, hpZero;
  State* firstState = nullptr;
  State* stunStateOnPoiseZero = nullptr;
  State* deadStateOnZeroHP = nullptr;
};
