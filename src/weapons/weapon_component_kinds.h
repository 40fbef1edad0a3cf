#pragma once
// The weapon component kinds a data asset can name, each known by its id (its class name) and its exact type.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/object/templates.h"

namespace weapon_kinds {
void Remember(std::string id, const std::type_info& type);
}

/// Makes the kind T creatable by `id` (engine::ComponentKinds) and lets the generator recognise components of
/// exactly that type as that kind.
template <class T>
void RegisterWeaponComponentKind(std::string id) {
  engine::ComponentKinds::Register<T>(id);
  weapon_kinds::Remember(std::move(id), typeid(T));
}

/// The exact type registered under `id`, or nullptr.
const std::type_info* WeaponComponentKindType(std::string_view id);
