/*
 * Keeps two process-wide tables, one from template names to builders and one from identifiers to
 * component factories. Each table is a function-local static, built on first use, so static
 * initialisers elsewhere may register in any order. Registering a name again replaces its earlier
 * entry.
 */
#include "engine/object/templates.h"

#include <map>

#include "engine/object/component.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder, std::less<>>& templates() {
  static std::map<std::string, Templates::Builder, std::less<>> m;
  return m;
}
std::map<std::string, ComponentKinds::Factory, std::less<>>& kinds() {
  static std::map<std::string, ComponentKinds::Factory, std::less<>> m;
  return m;
}
}  // namespace

void Templates::Register(std::string name, Builder builder) { templates()[std::move(name)] = std::move(builder); }
bool Templates::Has(std::string_view name) { return templates().count(name) > 0; }
const Templates::Builder* Templates::Find(std::string_view name) {
  auto it = templates().find(name);
  // Map nodes do not move, so the pointer outlives later registrations; registering the same name
  // again changes the builder behind it.
  return it == templates().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (const auto& [k, v] : templates()) out.push_back(k);
  return out;
}

void ComponentKinds::Register(std::string id, Factory factory) { kinds()[std::move(id)] = std::move(factory); }
std::unique_ptr<Component> ComponentKinds::Create(std::string_view id) {
  auto it = kinds().find(id);
  return it == kinds().end() ? nullptr : it->second();
}
bool ComponentKinds::Has(std::string_view id) { return kinds().count(id) > 0; }

}  // namespace engine
