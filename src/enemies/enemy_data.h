#pragma once
// Enemy data assets: the sensing record of an enemy kind and the records of its behaviour states. They are read
// from assets/data/enemies/<kind>/<record>.json once (by the engine's assets) and shared read-only by every enemy
// of that kind.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/data/json_shapes.h"

/// Rectangles and vectors as the editor gives them.
using engine::json::RectData;
using engine::json::Vec2Data;

/// Sensing data of one enemy kind: probe boxes, the three ranges and the layer masks.
struct D_Entiry {
  static constexpr std::string_view kFile = "D_Entiry";
  RectData wallCheckWallX;
  RectData wallCheckWallY;
  float minChekcPlayerRange = 1;
  RectData meleeAttackRect;
  float maxChekcPlayerRange = 1;
  float longAttackRange = 3;
  float stunResistance = 3;
  float stunRecoveryTime = 2;
  float damageKnockBack = 3;
  int whatIsWall = 0;
  int whatIsPlayer = 0;
  int whatIsEnemy = 0;
  template <class V>
  void Fields(V& v) {
    v("wallCheckWallX", wallCheckWallX);
    v("wallCheckWallY", wallCheckWallY);
    v("minChekcPlayerRange", minChekcPlayerRange);
    v("meleeAttackRect", meleeAttackRect);
    v("maxChekcPlayerRange", maxChekcPlayerRange);
    v("longAttackRange", longAttackRange);
    v("stunResistance", stunResistance);
    v("stunRecoveryTime", stunRecoveryTime);
    v("damageKnockBack", damageKnockBack);
    v("whatIsWall", whatIsWall);
    v("whatIsPlayer", whatIsPlayer);
    v("whatIsEnemy", whatIsEnemy);
  }
};

struct D_IdleState {
  static constexpr std::string_view kFile = "D_IdleState";
  float minIdleTime = 1;
  float maxIdleTime = 2;
  template <class V>
  void Fields(V& v) {
    v("minIdleTime", minIdleTime);
    v("maxIdleTime", maxIdleTime);
  }
};

struct D_MoveState {
  static constexpr std::string_view kFile = "D_MoveState";
  float movementWaLLTime = 3;
  std::string moveClip;  ///< sound name (EnemySounds), empty for none
  template <class V>
  void Fields(V& v) {
    v("movementWaLLTime", movementWaLLTime);
    v("moveClip", moveClip);
  }
};

struct D_PlayerDetected {
  static constexpr std::string_view kFile = "D_PlayerDetected";
  float longRangeActionTime = 1.5f;
  float rangeTime = 3;
  float buffTime = 3;
  template <class V>
  void Fields(V& v) {
    v("longRangeActionTime", longRangeActionTime);
    v("rangeTime", rangeTime);
    v("buffTime", buffTime);
  }
};

struct D_LookForPlayer {
  static constexpr std::string_view kFile = "D_LookForPlayer";
  int amountOfTurns = 2;
  float timeBetwenTurns = 0.75f;
  template <class V>
  void Fields(V& v) {
    v("amountOfTurns", amountOfTurns);
    v("timeBetwenTurns", timeBetwenTurns);
  }
};

struct D_ChargeState {
  static constexpr std::string_view kFile = "D_ChargeState";
  float chargeSpeed = 6;
  float chargeTime = 1;
  std::string chargeClip;
  template <class V>
  void Fields(V& v) {
    v("chargeSpeed", chargeSpeed);
    v("chargeTime", chargeTime);
    v("chargeClip", chargeClip);
  }
};

struct D_MeleeAttack {
  static constexpr std::string_view kFile = "D_MeleeAttack";
  float meleeAttackCD = 3;
  Vec2Data knockbackAngle{1, 0};
  float knockbackStrength = 10;
  std::string particlePrefab;  ///< template name, empty for none
  std::string projectile;      ///< template name of a wankEnemy's melee projectile
  float projectileDamage = 10;
  float projectileSpeed = 12;
  std::string meleeAttackClip;
  template <class V>
  void Fields(V& v) {
    v("meleeAttackCD", meleeAttackCD);
    v("knockbackAngle", knockbackAngle);
    v("knockbackStrength", knockbackStrength);
    v("particlePrefab", particlePrefab);
    v("projectile", projectile);
    v("projectileDamage", projectileDamage);
    v("projectileSpeed", projectileSpeed);
    v("meleeAttackClip", meleeAttackClip);
  }
};

struct D_RangeAttackState {
  static constexpr std::string_view kFile = "D_RangeAttackState";
  float attackRadiusx = 5;
  float attackRadiusy = 1;
  float attackDamage = 1;
  float BuffTime = 2;
  float rangeAttackTime = 2;
  std::string projectile;
  float projectileDamage = 10;
  float projectileSpeed = 12;
  float projectileTravelDistance = 1;
  Vec2Data knockbackAngle{1, 0};
  float knockbackStrength = 10;
  int whatIsPlayer = 0;
  std::string particlePrefab;
  std::string rangeAttackClip;
  template <class V>
  void Fields(V& v) {
    v("attackRadiusx", attackRadiusx);
    v("attackRadiusy", attackRadiusy);
    v("attackDamage", attackDamage);
    v("BuffTime", BuffTime);
    v("rangeAttackTime", rangeAttackTime);
    v("projectile", projectile);
    v("projectileDamage", projectileDamage);
    v("projectileSpeed", projectileSpeed);
    v("projectileTravelDistance", projectileTravelDistance);
    v("knockbackAngle", knockbackAngle);
    v("knockbackStrength", knockbackStrength);
    v("whatIsPlayer", whatIsPlayer);
    v("particlePrefab", particlePrefab);
    v("rangeAttackClip", rangeAttackClip);
  }
};

struct D_StunState {
  static constexpr std::string_view kFile = "D_StunState";
  float stunTime = 3;
  float stunKnockBackTime = 0.2f;
  float stunKnockBackSpeed = 2;
  Vec2Data stunKnockBcakAngle;
  template <class V>
  void Fields(V& v) {
    v("stunTime", stunTime);
    v("stunKnockBackTime", stunKnockBackTime);
    v("stunKnockBackSpeed", stunKnockBackSpeed);
    v("stunKnockBcakAngle", stunKnockBcakAngle);
  }
};

struct D_DodgeState {
  static constexpr std::string_view kFile = "D_DodgeState";
  float dodgeSpeed = 10;
  float dodgeTime = 0.2f;
  float dodgeCoolDown = 2;
  Vec2Data dodgeAngle;
  template <class V>
  void Fields(V& v) {
    v("dodgeSpeed", dodgeSpeed);
    v("dodgeTime", dodgeTime);
    v("dodgeCoolDown", dodgeCoolDown);
    v("dodgeAngle", dodgeAngle);
  }
};

struct D_DeadState {
  static constexpr std::string_view kFile = "D_DeadState";
  std::string deathChunkParticle;
  std::string deathBloodParticle;
  std::string DropOne;
  std::string DropTwo;
  float deadAnimationTime = 2;
  float disappearTime = 3;
  std::string deadClip;
  template <class V>
  void Fields(V& v) {
    v("deathChunkParticle", deathChunkParticle);
    v("deathBloodParticle", deathBloodParticle);
    v("DropOne", DropOne);
    v("DropTwo", DropTwo);
    v("deadAnimationTime", deadAnimationTime);
    v("disappearTime", disappearTime);
    v("deadClip", deadClip);
  }
};

/// The asset path of record T of an enemy kind: "data/enemies/<kind>/<record>.json".
template <class T>
std::string EnemyRecordPath(std::string_view kind) {
  return "data/enemies/" + std::string(kind) + "/" + std::string(T::kFile) + ".json";
}

/// Record T of an enemy kind, loaded on first use by the engine's assets and shared from then on. A missing or
/// broken file is reported in the log and gives the record's defaults, so the enemy still runs.
/// Defined beside the reader (enemy_data.cpp) for each record type above.
template <class T>
std::shared_ptr<const T> LoadEnemyRecord(std::string_view kind);

/// The record, or its defaults when none was given (an enemy set up without data still runs).
template <class T>
std::shared_ptr<const T> OrDefault(std::shared_ptr<const T> record) {
  return record ? record : std::make_shared<const T>();
}
