/*
 * Maps each kind id to its exact type; registering an id again replaces its type.
 */
#include "weapons/weapon_component_kinds.h"

#include <map>

namespace {
// Created on first use, so it is ready even if Remember runs while other statics are still being
// set up.
std::map<std::string, const std::type_info*, std::less<>>& Types() {
  static std::map<std::string, const std::type_info*, std::less<>> types;
  return types;
}
}  // namespace

void weapon_kinds::Remember(std::string id, const std::type_info& type) { Types()[std::move(id)] = &type; }

const std::type_info* WeaponComponentKindType(std::string_view id) {
  auto it = Types().find(id);
  return it == Types().end() ? nullptr : it->second;
}
