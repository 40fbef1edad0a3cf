/*
 * Keeps a Box2D world in step with the scene, steps it, and reports trigger contacts. Components
 * register and leave through Add and Remove, which mostly set flags; a later sync creates, moves
 * or frees the Box2D bodies and fixtures. A sync visits only what hangs under changed transforms
 * when nothing else changed, and everything otherwise. A step syncs, simulates, writes body
 * positions back to the transforms, syncs again and then compares trigger overlaps with the
 * recorded pairs. Bodies must be synced before colliders, because a collider's fixtures are placed
 * relative to its body.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/tile_collider.h"
#include "engine/object/transform.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Positions written back and read again through a parent's matrices come back with rounding noise; moves
// smaller than this are not teleports.
bool Moved(glm::vec2 a, b2Vec2 b) {
  // The tolerance grows with the coordinates, as float rounding does: near the origin it is
  // 0.000001, at x = 1000 it is 0.001.
  const float tolerance = 1e-6f * std::max({1.0f, std::abs(a.x), std::abs(a.y)});
  return std::abs(a.x - b.x) > tolerance || std::abs(a.y - b.y) > tolerance;
}

// The newest change stamp on the way from this transform to the root.
std::uint64_t ChainStamp(const Transform& t) {
  std::uint64_t stamp = 0;
  // The maximum over the chain makes a change to any ancestor count as a change to this transform.
  for (const Transform* at = &t; at; at = at->parent()) stamp = std::max(stamp, at->changeStamp());
  return stamp;
}

// `reach`: how far from the origin the numbers came from (their rounding grows with it).
bool SamePlacement(const glm::mat2& l1, glm::vec2 t1, const glm::mat2& l2, glm::vec2 t2, float reach) {
  constexpr float kLinear = 1e-5f;
  // The offset from a body is a difference of world positions, so its error follows their size:
  // with a reach of 500 the tolerance is 0.005 even for a small offset.
  const float kTranslation = 1e-5f * std::max({1.0f, std::abs(t1.x), std::abs(t1.y), reach});
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      if (std::abs(l1[c][r] - l2[c][r]) > kLinear) return false;
  return std::abs(t1.x - t2.x) <= kTranslation && std::abs(t1.y - t2.y) <= kTranslation;
}

// Box2D rejects polygons whose corners weld together (closer than its slop) or that have no area.
bool UsablePolygon(const Collider2D::Shape& s) {
  if (s.count < 3) return false;
  float area2 = 0.0f;
  for (int i = 0; i < s.count; ++i) {
    const glm::vec2 a = s.points[i], b = s.points[(i + 1) % s.count];
    if (glm::length(b - a) < b2_linearSlop) return false;
    // Sums the cross products of neighbouring corners, giving twice the signed area: 2 for a unit
    // square. The sign depends on the winding, hence the absolute value below.
    area2 += a.x * b.y - a.y * b.x;
  }
  return std::abs(area2) > 2.0f * b2_linearSlop * b2_linearSlop;
}
}  // namespace

// Solid contacts honour the collision matrix; trigger contacts are found by the world itself after each step
// (so they do not depend on body types or sleeping), which is why sensors never make Box2D contacts.
class PhysicsWorld::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsLayers& layers) : layers_(layers) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (fa->IsSensor() || fb->IsSensor()) return false;
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return layers_.Collides(a->gameObject().layer(), b->gameObject().layer());
  }

 private:
  const PhysicsLayers& layers_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))), filter_(std::make_unique<Filter>(layers_)) {
  world_->SetAllowSleeping(false);
  world_->SetContactFilter(filter_.get());
  // The matrix as it stands counts as seen; only later changes force a refilter.
  layersSeen_ = layers_.version();
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world (engine teardown); cut them loose without touching Box2D again.
  for (Rigidbody2D* rb : bodies_) {
    if (!rb) continue;
    // Saves the last velocity on the component while the Box2D body still exists, because the
    // pointer is cut on the next line.
    if (rb->body_ && rb->type_ != BodyType::Static) rb->velocity_ = ToGlm(rb->body_->GetLinearVelocity());
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    c->built_ = Collider2D::Built{};
    c->world_ = nullptr;
  }
  pairs_.clear();
  pending_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().service<PhysicsWorld>(); }

glm::vec2 PhysicsWorld::gravity() const { return ToGlm(world_->GetGravity()); }
void PhysicsWorld::SetGravity(glm::vec2 gravity) { world_->SetGravity(ToB2(gravity)); }

std::vector<Collider2D*> PhysicsWorld::colliders() const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_)
    if (c) out.push_back(c);
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); });
  return out;
}

// ---- registration -------------------------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld::BodyOf(const Collider2D& c) const {
  // What the collider was built on still holds while no body came or went and nothing changed parents.
  if (c.built_.body && !attachmentsChanged_ &&
      (parentChangesSynced_ == Transform::parentChangeCount() || ChainStamp(c.transform()) <= c.built_.seen))
    return c.built_.rigidbody;
  // The cached answer is out of date or was never built, so the parent chain is searched instead.
  return c.attachedRigidbody();
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
  if (rb.world_ == this) return;
  rb.world_ = this;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  PhysicsParts& parts = onObject_[&rb.gameObject()];
  parts.bodies.push_back(&rb);
  rb.gameObject().physicsParts_ = &parts;
  dirty_ = true;
  // A new body may take over colliders below it that hang on a higher body or stand alone, so the
  // next sync has to look up every collider's body again.
  attachmentsChanged_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D& rb, bool /*report*/) {
  if (rb.world_ != this) return;
  FreeBody(rb);
  // Leaves a hole instead of erasing, since erasing would shift the other entries and make their
  // slot_ values wrong. SyncTransforms closes the holes later.
  bodies_[rb.slot_] = nullptr;
  if (auto it = onObject_.find(&rb.gameObject()); it != onObject_.end()) {
    std::erase(it->second.bodies, &rb);
    if (it->second.bodies.empty() && it->second.colliders.empty()) {
      rb.gameObject().physicsParts_ = nullptr;
      onObject_.erase(it);
    }
  }
  rb.world_ = nullptr;
  dirty_ = true;
  attachmentsChanged_ = true;
}

void PhysicsWorld::Add(Collider2D& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  PhysicsParts& parts = onObject_[&c.gameObject()];
  parts.colliders.push_back(&c);
  c.gameObject().physicsParts_ = &parts;
  // Tile colliders get a list of their own because SyncIfNeeded compares their shape versions each
  // time instead of relying on the dirty flag.
  if (dynamic_cast<TileLayerCollider*>(&c)) tileColliders_.push_back(&c);
  dirty_ = true;
  layerIndexDirty_ = true;
}

const std::vector<Collider2D*>* PhysicsWorld::FewOnLayers(int mask, std::size_t limit) {
  if (layerIndexDirty_ || layerChangesSeen_ != GameObject::layerChangeCount()) {
    for (auto& list : byLayer_) list.clear();
    // The layer is used directly as an index, so it has to lie in 0..31.
    for (Collider2D* c : colliders_)
      if (c) byLayer_[c->gameObject().layer()].push_back(c);
    byMask_.clear();
    layerIndexDirty_ = false;
    layerChangesSeen_ = GameObject::layerChangeCount();
  }
  auto it = byMask_.find(mask);
  if (it == byMask_.end()) {
    std::vector<Collider2D*> on;
    for (int layer = 0; layer < 32; ++layer)
      if (MaskHasLayer(mask, layer)) on.insert(on.end(), byLayer_[layer].begin(), byLayer_[layer].end());
    // The joined list is kept per mask, so repeated queries with the same mask skip this work
    // until the index is rebuilt.
    it = byMask_.emplace(mask, std::move(on)).first;
  }
  // Null means too many colliders, and the caller should use the broad phase; an empty list is a
  // valid answer meaning none. The pointer is borrowed from the cache, so use it before calling
  // again.
  return it->second.size() <= limit ? &it->second : nullptr;
}

void PhysicsWorld::Remove(Collider2D& c, bool report) {
  if (c.world_ != this) return;
  FreeFixtures(c);
  colliders_[c.slot_] = nullptr;
  if (auto it = onObject_.find(&c.gameObject()); it != onObject_.end()) {
    std::erase(it->second.colliders, &c);
    if (it->second.bodies.empty() && it->second.colliders.empty()) {
      c.gameObject().physicsParts_ = nullptr;
      onObject_.erase(it);
    }
  }
  layerIndexDirty_ = true;
  tileColliders_.erase(std::remove(tileColliders_.begin(), tileColliders_.end(), &c), tileColliders_.end());
  c.world_ = nullptr;
  dirty_ = true;
  // Comes last because reporting runs game callbacks, which should find the collider already out
  // of the world and its lists.
  EndPairsOf(c, report);
}

// ---- keeping Box2D in step with the scene ---------------------------------------------------------------------

void PhysicsWorld::SyncIfNeeded() {
  // Covers the three changes that can be seen from flags and counters; the loop below adds tile
  // layers whose shape moved on by itself.
  bool needed = dirty_ || Transform::changeCount() != transformsSeen_ || layers_.version() != layersSeen_;
  for (std::size_t i = 0; !needed && i < tileColliders_.size(); ++i)
    needed = tileColliders_[i]->shapeVersion() != tileColliders_[i]->built_.version;
  if (needed) SyncTransforms();
}

// Descends through all children because moving an object also moves every body and collider
// beneath it.
void PhysicsWorld::CollectPhysicsUnder(const Transform& t) {
  // Most objects under a moved one (sprites, bars, probes) have no physics parts: no look-up for those.
  if (const PhysicsParts* parts = t.gameObject().physicsParts_) {
    changedBodies_.insert(changedBodies_.end(), parts->bodies.begin(), parts->bodies.end());
    changedColliders_.insert(changedColliders_.end(), parts->colliders.begin(), parts->colliders.end());
  }
  for (std::size_t i = 0; i < t.childCount(); ++i) CollectPhysicsUnder(*t.GetChild(i));
}

// Tries the short sync and returns false, with no body or collider touched, when a full one is
// needed.
bool PhysicsWorld::SyncChanged(std::uint64_t now) {
  // Called before the other conditions are tested, so the list of changes is taken even when a
  // full sync follows.
  const bool listed = Transform::TakeChanged(changed_);
  const bool layersSame = layers_.version() == layersSeen_ && layerChangesSynced_ == GameObject::layerChangeCount();
  // Something destroyed leaves the world at the next full sync, as it always has.
  const bool noneDestroyed = destroysSynced_ == Engine::Get().destroyCount();
  const bool sameParents = parentChangesSynced_ == Transform::parentChangeCount();
  // Each of these can affect a body or collider that is not under a changed transform, so the
  // short list would miss it.
  if (!listed || dirty_ || attachmentsChanged_ || !layersSame || !noneDestroyed || !sameParents) return false;
  for (const Collider2D* c : tileColliders_)
    if (c->shapeVersion() != c->built_.version) return false;
  changedBodies_.clear();
  changedColliders_.clear();
  for (const Transform* t : changed_)
    if (t) CollectPhysicsUnder(*t);
  // A full sync visits bodies, then colliders, each in registration order; Box2D sees the same calls in the
  // same order, so the simulation does not change.
  auto bySlot = [](const auto* a, const auto* b) { return a->slot_ < b->slot_; };
  std::sort(changedBodies_.begin(), changedBodies_.end(), bySlot);
  // An object is collected twice when both it and an ancestor changed. Slots are unique, so the
  // sort has put the copies side by side.
  changedBodies_.erase(std::unique(changedBodies_.begin(), changedBodies_.end()), changedBodies_.end());
  std::sort(changedColliders_.begin(), changedColliders_.end(), bySlot);
  changedColliders_.erase(std::unique(changedColliders_.begin(), changedColliders_.end()), changedColliders_.end());
  attachmentsSettled_ = true;  // every collider hangs on the body it was built on
  for (Rigidbody2D* rb : changedBodies_) SyncBody(*rb, now);
  for (Collider2D* c : changedColliders_) SyncCollider(*c, now);
  attachmentsSettled_ = false;
  transformsSeen_ = now;
  return true;
}

void PhysicsWorld::SyncTransforms() {
  // A sync that is already running must not be entered again, as it is walking and changing the
  // same lists.
  if (syncing_) return;
  syncing_ = true;
  ++syncs_;
  if (SyncChanged(Transform::changeCount())) {
    syncing_ = false;
    return;
  }
  // These counts are taken before the work starts, so a change made during the sync still shows up
  // as new the next time.
  layerChangesSynced_ = GameObject::layerChangeCount();
  destroysSynced_ = Engine::Get().destroyCount();
  parentChangesSynced_ = Transform::parentChangeCount();

  // Drop the holes left by removed components once they pile up.
  auto compact = [](auto& list) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r)
      if (list[r]) {
        // Each entry moves down over the holes and learns its new index: in [A, null, B, null], B
        // goes from slot 2 to slot 1 and the list shrinks to two.
        list[r]->slot_ = w;
        list[w++] = list[r];
      }
    list.resize(w);
  };
  // Compacts only when more than half the entries are holes: a list of 17 needs 9 of them, since 9
  // * 2 = 18 exceeds 17 and 8 * 2 = 16 does not.
  if (bodies_.size() > 16 && std::count(bodies_.begin(), bodies_.end(), nullptr) * 2 > std::ptrdiff_t(bodies_.size()))
    compact(bodies_);
  if (colliders_.size() > 16 &&
      std::count(colliders_.begin(), colliders_.end(), nullptr) * 2 > std::ptrdiff_t(colliders_.size()))
    compact(colliders_);

  // Read before layersSeen_ is overwritten, or the comparison would come out equal every time.
  const bool refilterAll = layers_.version() != layersSeen_;
  layersSeen_ = layers_.version();

  const std::uint64_t now = Transform::changeCount();
  // Bodies go first because SyncCollider measures each collider against its body's current Box2D
  // transform.
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]) SyncBody(*bodies_[i], now);
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (!c) continue;
    // Refilter makes Box2D ask the contact filter again for existing contacts, and lets pairs that
    // were refused before be found.
    if (refilterAll)
      for (b2Fixture* f : c->built_.fixtures) f->Refilter();
    SyncCollider(*c, now);
  }

  transformsSeen_ = now;
  // Cleared only at the end, because SyncCollider can register a body on the way, which sets both
  // flags again.
  dirty_ = false;
  attachmentsChanged_ = false;
  syncing_ = false;
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
  b2BodyDef def;
  def.type = ToBox2d(rb.type_);
  def.position = ToB2(glm::vec2(rb.transform().position()));
  // The body starts at angle 0 whatever the object's rotation is. That rotation goes into the
  // fixtures' placement, and the body's angle only measures what the simulation has turned since.
  def.angle = 0.0f;
  if (rb.type_ != BodyType::Static) def.linearVelocity = ToB2(rb.velocity_);
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.linearDamping = rb.drag_;
  def.allowSleep = false;
  // Lets Box2D callbacks get from the body back to its component; the body must therefore not
  // outlive it.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.writtenAngle_ = 0.0f;
}

void PhysicsWorld::FreeBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Keeps the velocity so that CreateBody can hand it to a new body, for example when the
  // component is disabled and enabled again.
  if (rb.type_ != BodyType::Static) rb.velocity_ = ToGlm(rb.body_->GetLinearVelocity());
  // The colliders hanging on it lose their fixtures with it; they find their new place at the next sync.
  for (Collider2D* c : colliders_)
    if (c && c->built_.body == rb.body_) {
      // DestroyBody below frees the fixtures too. Forgetting them first keeps DropFixtures from
      // destroying them a second time.
      c->built_.fixtures.clear();
      c->built_.body = nullptr;
      c->built_.rigidbody = nullptr;
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, std::uint64_t now) {
  if (!rb.alive() || !rb.isActiveAndEnabled()) {
    FreeBody(rb);
    return;
  }
  if (!rb.body_) {
    CreateBody(rb);
  } else if (ChainStamp(rb.transform()) > rb.seen_) {
    const glm::vec2 p(rb.transform().position());
    // Only a real move is passed on, so positions that WriteBack stored do not come back as
    // teleports. The body keeps its angle; a rotation set on the object reaches the fixtures
    // through SyncCollider instead.
    if (Moved(p, rb.body_->GetPosition())) rb.body_->SetTransform(ToB2(p), rb.body_->GetAngle());
  }
  rb.seen_ = now;
}

// Destroys the fixtures but keeps the collider's own anchor body, so that Build can hang new ones
// on it. FreeFixtures gives up the anchor as well.
void PhysicsWorld::DropFixtures(Collider2D& c) {
  if (c.built_.body)
    for (b2Fixture* f : c.built_.fixtures) c.built_.body->DestroyFixture(f);
  c.built_.fixtures.clear();
  c.built_.body = nullptr;
  c.built_.rigidbody = nullptr;
}

void PhysicsWorld::FreeFixtures(Collider2D& c) {
  DropFixtures(c);
  // The fixtures are gone by now; destroying the anchor first would have freed them and left
  // DropFixtures with dangling pointers.
  if (c.built_.anchor) world_->DestroyBody(c.built_.anchor);
  c.built_ = Collider2D::Built{};
}

void PhysicsWorld::SyncCollider(Collider2D& c, std::uint64_t now) {
  if (!c.alive() || !c.gameObject().alive() || !c.isActiveAndEnabled()) {
    FreeFixtures(c);
    return;
  }
  // Nothing about it changed since it was last checked: its fixtures are right where they are.
  const std::uint64_t version = c.shapeVersion();
  // The usual case for a full sync: same body, shape version and trigger flag, and no transform up
  // the chain stamped since the last check. It avoids computing the placement at all.
  if (c.built_.body && !attachmentsChanged_ && c.built_.version == version && c.built_.trigger == c.isTrigger_ &&
      ChainStamp(c.transform()) <= c.built_.seen) {
    const int layer = c.gameObject().layer();
    // The contact filter reads the layer from the object each time, so a layer change needs new
    // filtering but no new fixtures.
    if (c.built_.layer != layer)
      for (b2Fixture* f : c.built_.fixtures) f->Refilter();
    c.built_.layer = layer;
    c.built_.seen = now;
    return;
  }
  // The first check covered the collider and its object; this one also catches a collider whose
  // body is disabled.
  if (!c.isSimulated()) {
    FreeFixtures(c);
    return;
  }
  const Collider2D::Placement world = c.placement();
  // During a short sync the stored body is known to hold, which saves the search up the parent
  // chain.
  Rigidbody2D* rb = attachmentsSettled_ && c.built_.body ? c.built_.rigidbody : c.attachedRigidbody();
  b2Body* body = nullptr;
  if (rb) {
    // A collider can be synced before its body has registered itself, so the body is added and
    // built here on demand.
    if (rb->world_ != this) Add(*rb);
    if (!rb->body_) SyncBody(*rb, now);
    body = rb->body_;
    if (c.built_.anchor) FreeFixtures(c);  // it used to stand on its own
  } else {
    if (c.built_.body && !c.built_.anchor) DropFixtures(c);  // it used to hang on a body
    if (!c.built_.anchor) {
      b2BodyDef def;
      def.type = b2_staticBody;
      // The anchor carries the position only and stays at angle 0; rotation and scale go into the
      // fixtures. Moving the object therefore just moves the anchor, while turning it rebuilds the
      // fixtures.
      def.position = ToB2(world.translation);
      c.built_.anchor = world_->CreateBody(&def);
    } else if (Moved(world.translation, c.built_.anchor->GetPosition())) {
      c.built_.anchor->SetTransform(ToB2(world.translation), 0.0f);
    }
    body = c.built_.anchor;
  }

  // The collider's placement in the frame of the body it hangs on.
  const b2Transform& xf = body->GetTransform();
  const glm::mat2 toBody(glm::vec2(xf.q.c, -xf.q.s), glm::vec2(xf.q.s, xf.q.c));  // rotation by -angle
  const glm::mat2 linear = toBody * world.linear;
  // With the body at (2,0) turned by 90 degrees and the collider at (2,3), the difference (0,3)
  // becomes (3,0) in the body's frame.
  const glm::vec2 translation = toBody * (world.translation - ToGlm(xf.p));
  const int layer = c.gameObject().layer();

  // A collider carried along by its body keeps the same relative placement, so ordinary movement
  // and simulated turning end here without a rebuild. If the object started at 90 degrees and the
  // body has turned 30, then 120 - 30 still gives the 90 it was built with.
  const bool same = c.built_.body == body && c.built_.version == version && c.built_.trigger == c.isTrigger_ &&
                    SamePlacement(linear, translation, c.built_.linear, c.built_.translation,
                                  std::max(std::abs(world.translation.x), std::abs(world.translation.y)));
  if (!same) {
    ++rebuilds_;
    Build(c, body, rb, Collider2D::Placement{linear, translation});
  } else if (c.built_.layer != layer) {
    for (b2Fixture* f : c.built_.fixtures) f->Refilter();
  }
  // Stored even when nothing was rebuilt, so that the quick check above can succeed next time.
  c.built_.version = version;
  c.built_.layer = layer;
  c.built_.seen = now;
}

void PhysicsWorld::Build(Collider2D& c, b2Body* body, Rigidbody2D* rb, const Collider2D::Placement& inBody) {
  if (c.built_.body) DropFixtures(c);
  std::vector<Collider2D::Shape> shapes;
  c.AppendShapes(inBody, shapes);
  for (const Collider2D::Shape& s : shapes) {
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = 0.0f;  // bodies slide along walls
    def.restitution = 0.0f;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    b2PolygonShape polygon;
    b2CircleShape circle;
    if (s.kind == Collider2D::Shape::Kind::Circle) {
      // Drops circles of radius 0 and, through the negated comparison, a NaN radius as well.
      if (!(s.radius > 0.0f)) continue;
      circle.m_p = ToB2(s.points[0]);
      circle.m_radius = s.radius;
      def.shape = &circle;
    } else {
      if (!UsablePolygon(s)) continue;
      b2Vec2 points[b2_maxPolygonVertices];
      for (int i = 0; i < s.count; ++i) points[i] = ToB2(s.points[i]);
      // Set builds the convex hull and orders the corners itself, which is why pieces may come in
      // either winding, mirrored ones included.
      polygon.Set(points, s.count);
      def.shape = &polygon;
    }
    // CreateFixture copies the shape, so the local polygon and circle may go out of scope
    // afterwards.
    c.built_.fixtures.push_back(body->CreateFixture(&def));
  }
  // Recorded even when every piece was skipped, so an empty collider counts as built and is not
  // tried again until something changes.
  c.built_.body = body;
  c.built_.rigidbody = rb;
  c.built_.trigger = c.isTrigger_;
  c.built_.linear = inBody.linear;
  c.built_.translation = inBody.translation;
}

void PhysicsWorld::WriteBack() {
  // Parents first: writing a parent carries its children along, and a child body then puts itself right.
  std::vector<std::pair<int, Rigidbody2D*>> moving;
  for (Rigidbody2D* rb : bodies_) {
    // Static bodies are not moved by the solver, so they have nothing to write back.
    if (!rb || !rb->body_ || rb->type_ == BodyType::Static) continue;
    int depth = 0;
    for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
    moving.emplace_back(depth, rb);
  }
  // The stable sort keeps registration order among bodies of equal depth, so the writes happen in
  // the same order each step.
  std::stable_sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, rb] : moving) {
    Transform& t = rb->transform();
    const b2Vec2 p = rb->body_->GetPosition();
    const glm::vec3 now = t.position();
    // Skipping tiny differences leaves the transform of a resting body unstamped, which saves work
    // in the next sync. The z position belongs to the scene and is kept.
    if (Moved(glm::vec2(now), p)) t.SetPosition(glm::vec3(p.x, p.y, now.z));
    if (rb->type_ == BodyType::Dynamic && !rb->fixedRotation_) {
      const float angle = rb->body_->GetAngle();
      if (angle != rb->writtenAngle_) {
        // Only the turn since the last write is applied: with 0.25 written and the body now at
        // 0.30, the object turns by 0.05 radians. Multiplying from the left turns it about the
        // world z axis and keeps any other rotation it has.
        t.SetRotation(glm::angleAxis(angle - rb->writtenAngle_, glm::vec3(0, 0, 1)) * t.rotation());
        rb->writtenAngle_ = angle;
      }
    }
  }
}

// ---- the step --------------------------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
  // Brings in whatever the scene moved since the last sync, so the solver starts from the current
  // placements.
  SyncTransforms();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  SyncTransforms();  // bodies under moved parents
  // Runs after the second sync, so overlaps are judged where the colliders ended up this step.
  UpdateTriggers();
}

void PhysicsWorld::SceneUnloaded() {
  // Every object is gone and has left the world; nothing of the old scene may linger in the contact records.
  pairs_.clear();
  // Queued events are dropped undelivered, because they hold raw pointers to colliders of the old
  // scene.
  pending_.clear();
  dirty_ = true;
}

// ---- trigger contacts ------------------------------------------------------------------------------------------

namespace {
struct TriggerScan final : b2QueryCallback {
  const b2Fixture* fixture = nullptr;
  Collider2D* trigger = nullptr;
  const PhysicsLayers* layers = nullptr;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Collider2D*, Collider2D*>>* found = nullptr;
  bool triggerHasBody = false;
  bool (*hasBody)(const Collider2D&) = nullptr;

  bool ReportFixture(b2Fixture* f) override {
    Collider2D* other = ColliderOf(f);
    // Colliders on one body move as a unit and do not trigger each other; the same check skips the
    // trigger's own fixtures.
    if (!other || other == trigger || f->GetBody() == fixture->GetBody()) return true;
    // At least one of the two must hang on a Rigidbody2D, so two static shapes that overlap are
    // not reported.
    if (!triggerHasBody && !hasBody(*other)) return true;
    Collider2D* first = trigger->creationOrder() < other->creationOrder() ? trigger : other;
    Collider2D* second = first == trigger ? other : trigger;
    // The earlier-created collider goes first, so two triggers that find each other from both
    // sides share one key. Orders 7 and 3 give (3,7) either way.
    const std::pair<std::uint64_t, std::uint64_t> key{first->creationOrder(), second->creationOrder()};
    // Stops here when another fixture, or the other trigger, already proved this pair, before the
    // exact shape test is paid for.
    if (found->count(key)) return true;
    if (!layers->Collides(trigger->gameObject().layer(), other->gameObject().layer())) return true;
    if (!ShapesOverlap(*fixture->GetShape(), 0, fixture->GetBody()->GetTransform(), *f->GetShape(), 0,
                       f->GetBody()->GetTransform()))
      return true;
    if (!other->isSimulated()) return true;
    (*found)[key] = {first, second};
    return true;
  }
};
}  // namespace

void PhysicsWorld::UpdateTriggers() {
  std::map<PairKey, std::pair<Collider2D*, Collider2D*>> found;
  TriggerScan scan;
  scan.layers = &layers_;
  scan.found = &found;
  // The scan cannot read the private built_ itself; a lambda written inside a member of this
  // friend class can.
  scan.hasBody = [](const Collider2D& c) { return c.built_.rigidbody != nullptr; };
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (!c || !c->built_.trigger || c->built_.fixtures.empty() || !c->isSimulated()) continue;
    scan.trigger = c;
    scan.triggerHasBody = c->built_.rigidbody != nullptr;
    for (b2Fixture* f : c->built_.fixtures) {
      scan.fixture = f;
      // Box2D keeps these boxes slightly larger than the shapes, so a reported fixture is only a
      // candidate until ShapesOverlap confirms it.
      world_->QueryAABB(&scan, f->GetAABB(0));
    }
  }

  for (const auto& [key, ab] : found) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
      // A new pair starts as not entered; Deliver sets the flag when it really sends the enter.
      pairs_.emplace(key, Pair{ab.first, ab.second, false});
      Queue({true, ab.first, ab.second, key});
    } else if (!it->second.entered) {
      Queue({true, ab.first, ab.second, key});  // its enter was held back while one side did not count
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (found.count(it->first)) {
      ++it;
      continue;
    }
    // An exit is queued only if the enter was delivered, so components see the two in matching
    // pairs.
    if (it->second.entered) Queue({false, it->second.a, it->second.b, it->first});
    it = pairs_.erase(it);
  }
  Deliver();
}

void PhysicsWorld::EndPairsOf(Collider2D& c, bool report) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a != &c && it->second.b != &c) {
      ++it;
      continue;
    }
    // Queued before the erase because the event copies the pointers and the key out of the record.
    if (report && it->second.entered) Queue({false, it->second.a, it->second.b, it->first});
    it = pairs_.erase(it);
  }
  if (report) Deliver();
}

void PhysicsWorld::Deliver() {
  // A callback can disable a collider and so end up here again; the nested call leaves its events
  // to the outer loop, which keeps them in order.
  if (delivering_) return;  // the loop below picks up what callbacks add
  delivering_ = true;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // Copied, not referenced, since a callback may queue more events and make the vector
    // reallocate. The index loop copes with that growth too.
    const Event e = pending_[i];
    if (e.enter) {
      auto it = pairs_.find(e.key);
      // The pair may have ended while the event waited, or an earlier event may already have
      // delivered its enter.
      if (it == pairs_.end() || it->second.entered) continue;
      // The record stays with entered unset, so UpdateTriggers queues the enter again at each step
      // while the overlap lasts.
      if (!e.a->isSimulated() || !e.b->isSimulated()) continue;
      // Set before the callbacks, so that if one of them removes a collider, EndPairsOf sees the
      // enter as delivered and queues the matching exit.
      it->second.entered = true;
      e.a->gameObject().SendTriggerEnter(*e.b);
      e.b->gameObject().SendTriggerEnter(*e.a);
    } else {
      // Exits are sent without asking isSimulated, because a collider that was just disabled is a
      // common reason for one.
      e.a->gameObject().SendTriggerExit(*e.b);
      e.b->gameObject().SendTriggerExit(*e.a);
    }
  }
  pending_.clear();
  delivering_ = false;
}

}  // namespace engine
