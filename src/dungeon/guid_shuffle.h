#pragma once
// Uniform shuffles the dungeon way: every item draws a fresh 128-bit identifier and the items are sorted by it.
#include <algorithm>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/random.h"

template <class T>
std::vector<T> ShuffledByGuid(const std::vector<T>& items) {
  std::vector<std::pair<engine::Guid, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(engine::Guid::New(), i);
  std::sort(keys.begin(), keys.end());
  std::vector<T> out;
  out.reserve(items.size());
  for (const auto& k : keys) out.push_back(items[k.second]);
  return out;
}
