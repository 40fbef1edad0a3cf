/*
 * Keeps loaded records by path for the whole process, so later requests get the same object until
 * the cache is cleared.
 */
#include "enemies/enemy_data.h"

#include <map>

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

// Enemies that hold a record keep it alive through their own shared_ptr.
void ClearEnemyRecordCache() { Cache().clear(); }
