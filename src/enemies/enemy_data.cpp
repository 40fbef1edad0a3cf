#include "enemies/enemy_data.h"

#include <map>

#include "engine/data/json_file.h"

namespace {
std::map<std::string, std::shared_ptr<const void>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;
  return cache;
}
}  // namespace

namespace enemy_data_detail {
std::shared_ptr<const void> Cached(const std::string& path) {
  auto it = Cache().find(path);
  return it == Cache().end() ? nullptr : it->second;
}
void Store(const std::string& path, std::shared_ptr<const void> record) { Cache()[path] = std::move(record); }
}  // namespace enemy_data_detail

void ClearEnemyRecordCache() { Cache().clear(); }

template <class T>
std::shared_ptr<const T> LoadEnemyRecord(std::string_view kind) {
  const std::string path = EnemyRecordPath<T>(kind);
  if (auto hit = enemy_data_detail::Cached(path)) return std::static_pointer_cast<const T>(hit);
  auto record = std::make_shared<T>();
  engine::json::LoadAsset(path, *record);
  enemy_data_detail::Store(path, record);
  return record;
}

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
