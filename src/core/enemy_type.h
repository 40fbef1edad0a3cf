#pragma once
// The enemy kinds that behaviour switches on, and the buff kinds that pick which attribute a buff touches.
#include <cstdint>

/// Set per enemy template; also handed to the projectiles an enemy launches.
enum class EnemyType : std::int32_t {
  meleeEnemy = 0,   ///< melee strike hits HP with knockback
  rangeEnemy = 1,   ///< as melee, and its ranged attack fires a straight projectile
  wankEnemy = 2,    ///< its melee attack fires a homing projectile, its ranged attack calls down lightning
  dogEnemy = 3,     ///< its melee strike drains MP, no knockback, no hit effect
  BuffEnemy = 4,    ///< senses hurt allies instead of the player; its charge heals
  deBuffEnemy = 5,  ///< its charge drains what stands on the whatIsEnemy layers
};

enum class BuffEnemyType : std::int32_t {
  NobuffEnemy = 0,
  MpEnemy = 1,
  hpEnemy = 2,
  deHpEnemy = 3,
  deMpEnemy = 4,
};
