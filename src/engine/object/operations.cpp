/*
 * Converts operation arguments to the type a method takes, and looks operations up by name along
 * the chain of class tables.
 */
#include "engine/object/operations.h"

#include <cstdlib>

namespace engine {

int OpArgInt(const OpArg& arg) {
  if (auto* i = std::get_if<int>(&arg)) return *i;
  // Truncates toward zero: 2.9 becomes 2.
  if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
  // Text that does not begin with a number gives 0.
  if (auto* s = std::get_if<std::string>(&arg)) return std::atoi(s->c_str());
  return 0;
}

float OpArgFloat(const OpArg& arg) {
  if (auto* f = std::get_if<float>(&arg)) return *f;
  if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&arg)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

std::string OpArgString(const OpArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
  return {};
}

const OperationTable::Fn* OperationTable::Find(std::string_view name) const {
  // The most derived table is searched first, so its entry hides a base's of the same name.
  for (const OperationTable* t = this; t; t = t->base_) {
    auto it = t->ops_.find(name);
    if (it != t->ops_.end()) return &it->second;
  }
  return nullptr;
}

}  // namespace engine
