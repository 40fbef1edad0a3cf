/*
 * Links a component to the Core one level up; the direct parent's object is asked, and without a
 * parent core is null.
 */
#include "core/core_component.h"

#include "core/core.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"
#include "engine/object/transform.h"

void CoreComponent::OnCreate() {
  const engine::Transform* parent = transform().parent();
  ::Core* found = parent ? parent->gameObject().GetComponent<::Core>() : nullptr;
  core = found;
  if (!found) {
    engine::log::Error("There is no core on the parent");
    return;
  }
  found->AddComponent(this);
}
