/*
 * Fetches an enemy kind's records through the engine's asset store. The template's body is visible
 * here alone, so other files link against the instantiations below; a new record type needs its
 * own line or its callers fail to link.
 */
#include "enemies/enemy_data.h"

#include "engine/data/assets.h"

template <class T>
std::shared_ptr<const T> LoadEnemyRecord(std::string_view kind) {
  return engine::GetAsset<T>(EnemyRecordPath<T>(kind));
}

// T is absent from the parameters, so the return type selects the record.
template std::shared_ptr<const D_Entiry> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_IdleState> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_MoveState> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_PlayerDetected> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_LookForPlayer> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_ChargeState> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_MeleeAttack> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_RangeAttackState> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_StunState> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_DodgeState> LoadEnemyRecord(std::string_view);
template std::shared_ptr<const D_DeadState> LoadEnemyRecord(std::string_view);
