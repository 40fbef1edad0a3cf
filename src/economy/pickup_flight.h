#pragma once
// What coin piles and items share: who touches them, and what a picked-up one does last (it rises for its
// remaining fly-away time, then removes itself).
#include <vector>

class IDamageable;
namespace engine {
class Collider2D;
class Component;
}  // namespace engine

/// The IDamageable-carrying colliders inside a box the size of the pickup's own collider bounds, centred on the
/// pickup's position (angle 0), on the layers of `mask`, in the physics queries' order. Without a collider of
/// its own the pickup touches nothing.
std::vector<IDamageable*> TouchingDamageables(engine::Component& pickup, engine::Collider2D* ownCollider, int mask);

/// Moves the pickup up by 10 × frame time while `startTime` ≥ 0 and lowers `startTime` by the frame time; once
/// it is below 0, destroys the pickup's object.
void FlyAwayAndVanish(engine::Component& pickup, float& startTime);
