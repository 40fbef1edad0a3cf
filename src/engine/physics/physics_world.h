#pragma once
// PhysicsWorld: the engine service that runs the Box2D world behind bodies, colliders, triggers and queries.
#include <cstdint>
#include <array>
#include <map>
#include <unordered_map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/object/service.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// The bodies and colliders the physics world keeps for one object, in the order they joined it.
struct PhysicsParts {
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
};

/// One per engine, created on first use (Engine::Get().service<PhysicsWorld>() or PhysicsWorld::Get()).
///
/// Each fixed step (after every component's OnPhysicsStep): bodies and colliders are brought up to date with
/// the transforms and components, the world steps, dynamic and kinematic bodies write their placement back to
/// their transforms, and then the trigger contacts that began or ended are reported: first every enter, then
/// every exit, each pair in collider creation order, to the components of both objects. A pair touches when at
/// least one of the two is a trigger, their layers collide, they are parts of different bodies and at least one
/// of them belongs to a Rigidbody2D. Each contact gives exactly one enter and one exit; a collider that is
/// disabled, destroyed or deactivated ends its contacts (the exit reaches the other object at once).
/// Trigger contacts are found by testing each trigger's pieces exactly after the step (not from Box2D's contact
/// list), so they do not depend on body types or on pieces being rebuilt, and agree with the overlap queries.
class PhysicsWorld final : public Service {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The running engine's world.
  static PhysicsWorld& Get();

  void PhysicsStep(float dt) override;
  void SceneUnloaded() override;

  /// Gravity in units / s^2; (0, 0) by default (the game is seen from above).
  glm::vec2 gravity() const;
  void SetGravity(glm::vec2 gravity);

  /// The collision matrix (all layers collide by default) for solid and trigger contacts, from the next step on.
  /// Queries do not use it; they take a layer mask of their own.
  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }

  /// Brings bodies and fixtures up to date with transforms and components. Queries and steps do this
  /// themselves; it is cheap when nothing moved.
  void SyncTransforms();
  /// The body a collider hangs on: the one it was built with while nothing about bodies or its placement changed
  /// since (no look-up up the hierarchy), otherwise looked up afresh.
  Rigidbody2D* BodyOf(const Collider2D& c) const;

  /// Every collider taking part, in creation order (one destroyed this frame may still be listed until its
  /// removal at the end of the frame).
  std::vector<Collider2D*> colliders() const;
  /// Number of trigger pairs touching now.
  std::size_t triggerContactCount() const { return pairs_.size(); }
  /// How often a collider's pieces were built anew (new, changed, moved relative to its body, or turned;
  /// a body moving or a bodiless collider moving without turning never needs it).
  std::uint64_t rebuildCount() const { return rebuilds_; }

  /// How often bodies and fixtures were brought up to date: while it stays the same, nothing a query sees
  /// changed but the liveness and layers it checks on each candidate.
  std::uint64_t syncCount() const { return syncs_; }

  /// The Box2D world (engine code only).
  b2World& box2d() { return *world_; }

  /// The colliders whose object is on a layer of `mask` when there are at most `limit` of them, else nullptr.
  /// A query for a layer few colliders are on (the player's) tests them directly instead of walking the broad
  /// phase past every other collider nearby.
  const std::vector<Collider2D*>* FewOnLayers(int mask, std::size_t limit);
  /// The fixtures a collider has in the world now.
  static const std::vector<b2Fixture*>& FixturesOf(const Collider2D& c) { return c.built_.fixtures; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class Physics2D;
  class Filter;

  struct Pair {
    Collider2D* a = nullptr;  // the one created first
    Collider2D* b = nullptr;
    bool entered = false;  // the enter was delivered
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  // Registration (components call these from OnEnable / OnDisable / OnDestroy).
  // `report`: deliver the trigger exits this causes (false while the component is being freed).
  void Add(Rigidbody2D& rb);
  void Remove(Rigidbody2D& rb, bool report);
  void Add(Collider2D& c);
  void Remove(Collider2D& c, bool report);
  void MarkDirty() { dirty_ = true; }

  void SyncIfNeeded();
  // Syncs only the bodies and colliders on the changed transforms and below them, in the order a full sync
  // would visit them; false when that is not enough (something besides placements changed).
  bool SyncChanged(std::uint64_t now);
  void CollectPhysicsUnder(const Transform& t);
  void SyncBody(Rigidbody2D& rb, std::uint64_t now);
  void SyncCollider(Collider2D& c, std::uint64_t now);
  void CreateBody(Rigidbody2D& rb);
  void FreeBody(Rigidbody2D& rb);
  void Build(Collider2D& c, b2Body* body, Rigidbody2D* rb, const Collider2D::Placement& inBody);
  void DropFixtures(Collider2D& c);  // fixtures only
  void FreeFixtures(Collider2D& c);  // fixtures and the collider's own static body
  void WriteBack();
  void UpdateTriggers();
  void EndPairsOf(Collider2D& c, bool report);
  void Deliver();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Filter> filter_;
  PhysicsLayers layers_;
  std::uint64_t layersSeen_ = 0;

  std::vector<Rigidbody2D*> bodies_;        // registration order; nullptr once removed
  std::vector<Collider2D*> colliders_;      // creation order; nullptr once removed
  std::vector<Collider2D*> tileColliders_;  // their shape follows a tile layer's version
  bool dirty_ = true;
  std::uint64_t rebuilds_ = 0;
  bool attachmentsChanged_ = true;  // a body came or went: every collider looks for its body again
  bool syncing_ = false;
  std::uint64_t syncs_ = 0;
  std::uint64_t transformsSeen_ = ~std::uint64_t{0};

  // The bodies and colliders on each object, and what a sync of changed transforms gathers.
  // (The object points at its record, so a sync of moved transforms needs no look-up for it.)
  std::unordered_map<const GameObject*, PhysicsParts> onObject_;
  std::vector<Transform*> changed_;
  std::vector<Rigidbody2D*> changedBodies_;
  std::vector<Collider2D*> changedColliders_;
  std::uint64_t layerChangesSynced_ = 0;
  std::uint64_t destroysSynced_ = ~std::uint64_t{0};
  std::uint64_t parentChangesSynced_ = ~std::uint64_t{0};
  bool attachmentsSettled_ = false;

  // Colliders by their object's layer, rebuilt when colliders come or go or any object changes layer.
  std::vector<Collider2D*> byLayer_[32];
  bool layerIndexDirty_ = true;
  std::uint64_t layerChangesSeen_ = 0;
  std::map<int, std::vector<Collider2D*>> byMask_;

  std::map<PairKey, Pair> pairs_;
  struct Event {
    bool enter;
    Collider2D* a;
    Collider2D* b;
    PairKey key;
  };
  void Queue(const Event& e) { pending_.push_back(e); }
  std::vector<Event> pending_;
  bool delivering_ = false;
};

}  // namespace engine
