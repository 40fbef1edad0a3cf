/*
 * Registers the concrete physics components under their class names, so that an object can be
 * given one by a string instead of a type.
 */
#include "engine/physics/physics.h"

#include "engine/object/templates.h"

namespace engine {

void RegisterPhysicsComponentKinds() {
  ComponentKinds::Register<Rigidbody2D>("Rigidbody2D");
  ComponentKinds::Register<BoxCollider2D>("BoxCollider2D");
  ComponentKinds::Register<CircleCollider2D>("CircleCollider2D");
  ComponentKinds::Register<CapsuleCollider2D>("CapsuleCollider2D");
  ComponentKinds::Register<TileLayerCollider>("TileLayerCollider");
}

}  // namespace engine
