#include "core/core.h"

#include <algorithm>

void Core::AddComponent(::CoreComponent* component) {
  if (!component) return;
  const bool known = std::any_of(CoreComponent.begin(), CoreComponent.end(),
                                 [component](const engine::Ref<::CoreComponent>& r) { return r.get() == component; });
  if (!known) CoreComponent.emplace_back(component);
}

void Core::LogicUpdate() {
  // Index loop: a component's step may register another one (it then runs from the next frame on).
  const std::size_t count = CoreComponent.size();
  for (std::size_t i = 0; i < count && i < CoreComponent.size(); ++i)
    if (::CoreComponent* c = CoreComponent[i].get()) c->LogicUpdate();
}

const std::string& Core::EntityName() const {
  if (const engine::Transform* parent = transform().parent()) return parent->gameObject().name();
  return name();
}
