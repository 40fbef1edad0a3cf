#pragma once
// Everything of the 2D physics in one include.
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/tile_collider.h"

namespace engine {
/// Makes the physics components known by name ("Rigidbody2D", "BoxCollider2D", "CircleCollider2D",
/// "CapsuleCollider2D", "TileLayerCollider") for GameObject::AddComponent(kind). Content calls it at start-up.
void RegisterPhysicsComponentKinds();
}  // namespace engine
