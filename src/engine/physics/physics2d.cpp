/*
 * Answers overlap and cast queries from the Box2D world, after bringing that world up to date with
 * the scene. Each public query syncs first and then runs a scan: the broad phase, or a short list
 * of colliders, proposes fixtures, and the scan filters them by layer, exact shape and whether the
 * collider still counts. The helpers do not sync themselves, so a new entry point must do so
 * before it calls them. Creation order settles ties and sorts lists, which keeps results
 * independent of the order in which Box2D reports fixtures.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/physics/box2d_util.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

bool Earlier(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }

// Up to this many colliders on a query's layers are tested one by one rather than through the broad phase.
constexpr std::size_t kFewColliders = 16;

// Broad phase over the query shape's box, then the exact test against each candidate fixture.
struct OverlapScan final : b2QueryCallback {
  const b2Shape* shape = nullptr;
  b2Transform where;
  int mask = kAllLayers;
  bool firstOnly = false;
  Collider2D* first = nullptr;
  std::vector<Collider2D*> all;

  OverlapScan() { where.SetIdentity(); }

  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    if (!c) return true;
    // Once a hit is known, later-created colliders cannot win, so they are dropped before the
    // costlier shape test.
    if (firstOnly && first && !Earlier(c, first)) return true;
    if (!MaskHasLayer(mask, c->gameObject().layer())) return true;
    if (!ShapesOverlap(*shape, 0, where, *f->GetShape(), 0, f->GetBody()->GetTransform())) return true;
    if (!c->isSimulated()) return true;  // destroyed or switched off since the last sync
    if (firstOnly)
      first = c;
    else
      all.push_back(c);
    // Returning true keeps the query going; even a firstOnly scan must see the remaining
    // candidates, because an earlier-created collider may still come.
    return true;
  }

  void Run(PhysicsWorld& world, const b2AABB& box) {
    if (const std::vector<Collider2D*>* few = world.FewOnLayers(mask, kFewColliders)) {
      // The same candidates the broad phase would give: fixtures whose box in the tree meets the query's.
      for (Collider2D* c : *few)
        for (b2Fixture* f : PhysicsWorld::FixturesOf(*c))
          if (b2TestOverlap(f->GetAABB(0), box)) ReportFixture(f);
    } else {
      world.box2d().QueryAABB(this, box);
    }
    std::sort(all.begin(), all.end(), Earlier);
    // A collider with several fixtures can be reported once per fixture. Creation orders are
    // unique, so after the sort its copies are neighbours and unique removes them.
    all.erase(std::unique(all.begin(), all.end()), all.end());
  }
};

b2AABB Around(glm::vec2 lo, glm::vec2 hi) {
  b2AABB box;
  // Widened by the touch distance so that the box check does not discard a pair ShapesOverlap
  // would accept as touching.
  box.lowerBound = ToB2(lo - glm::vec2(kTouchDistance));
  box.upperBound = ToB2(hi + glm::vec2(kTouchDistance));
  return box;
}

// The caller supplies the circle because the returned scan still holds a pointer to it; a local
// shape here would leave that pointer dangling.
OverlapScan CircleScan(glm::vec2 center, float radius, int mask, bool firstOnly, b2CircleShape& circle) {
  PhysicsWorld& w = PhysicsWorld::Get();
  circle.m_p = ToB2(center);
  circle.m_radius = std::max(radius, 0.0f);
  OverlapScan scan;
  scan.shape = &circle;
  scan.mask = mask;
  scan.firstOnly = firstOnly;
  scan.Run(w, Around(center - glm::vec2(circle.m_radius), center + glm::vec2(circle.m_radius)));
  return scan;
}

OverlapScan BoxScan(glm::vec2 center, glm::vec2 size, float angle, int mask, bool firstOnly, b2PolygonShape& box) {
  PhysicsWorld& w = PhysicsWorld::Get();
  // The absolute value lets a size with negative parts describe the same box as its positive
  // counterpart.
  const glm::vec2 h = glm::max(glm::abs(size) * 0.5f, glm::vec2(0.0f));
  const float radians = glm::radians(angle);
  box.SetAsBox(h.x, h.y, ToB2(center), radians);
  box.m_radius = 0.0f;
  const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
  // Half extents of the upright box around the turned one. With size (2,1) and an angle of 90
  // degrees, h is (1,0.5), c is 0 and s is 1, so reach is (0.5,1).
  const glm::vec2 reach(c * h.x + s * h.y, s * h.x + c * h.y);
  OverlapScan scan;
  scan.shape = &box;
  scan.mask = mask;
  scan.firstOnly = firstOnly;
  scan.Run(w, Around(center - reach, center + reach));
  return scan;
}

// The earliest-created collider containing the point (a cast that starts inside hits it at once).
Collider2D* ColliderAt(b2World& world, glm::vec2 point, int mask) {
  struct PointScan final : b2QueryCallback {
    b2Vec2 p;
    int mask;
    Collider2D* first = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || (first && !Earlier(c, first))) return true;
      if (!MaskHasLayer(mask, c->gameObject().layer())) return true;
      if (!f->TestPoint(p) || !c->isSimulated()) return true;
      first = c;
      return true;
    }
  } scan;
  scan.p = ToB2(point);
  scan.mask = mask;
  world.QueryAABB(&scan, Around(point, point));
  return scan.first;
}

struct RayScan final : b2RayCastCallback {
  int mask = kAllLayers;
  RaycastHit2D best;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    // A result of -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
    if (!c || !MaskHasLayer(mask, c->gameObject().layer()) || !c->isSimulated()) return -1.0f;
    // Fixtures arrive in no useful order, so each hit is compared with the best so far, and an
    // exact tie goes to the earlier-created collider.
    if (!best.collider || fraction < best.fraction || (fraction == best.fraction && Earlier(c, best.collider))) {
      best.collider = c;
      best.point = ToGlm(point);
      best.normal = ToGlm(normal);
      best.fraction = fraction;
    }
    return 1.0f;  // keep going: an equally near collider created earlier wins
  }
};

RaycastHit2D Cast(glm::vec2 start, glm::vec2 end, int mask) {
  PhysicsWorld& w = PhysicsWorld::Get();
  const glm::vec2 d = end - start;
  const float length = glm::length(d);
  RaycastHit2D hit;
  // Box2D's ray cast reports no hit for a shape that contains the ray's start, so that case is
  // answered first. Fraction and distance keep their default of 0.
  if (Collider2D* inside = ColliderAt(w.box2d(), start, mask)) {
    hit.collider = inside;
    hit.point = start;
    // There is no surface at the start, so the normal points back along the cast, or is zero when
    // the cast has no length.
    hit.normal = length > 0.0f ? -d / length : glm::vec2(0.0f);
    return hit;
  }
  // Written as a negated comparison so that a NaN length also ends here instead of reaching Box2D.
  if (!(length > 0.0f)) return hit;
  RayScan scan;
  scan.mask = mask;
  w.box2d().RayCast(&scan, ToB2(start), ToB2(end));
  hit = scan.best;
  // Fractions run from 0 to 1 over the segment: 0.25 of a cast 8 units long is a distance of 2. A
  // miss leaves both at 0.
  hit.distance = hit.fraction * length;
  return hit;
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, int layerMask) {
  PhysicsWorld::Get().SyncIfNeeded();
  b2CircleShape circle;
  return CircleScan(center, radius, layerMask, true, circle).first;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius, int layerMask) {
  PhysicsWorld::Get().SyncIfNeeded();
  b2CircleShape circle;
  return CircleScan(center, radius, layerMask, false, circle).all;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAllAmong(glm::vec2 center, float radius,
                                                          const std::vector<Collider2D*>& candidates) {
  PhysicsWorld::Get().SyncIfNeeded();
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = std::max(radius, 0.0f);
  const b2AABB box = Around(center - glm::vec2(circle.m_radius), center + glm::vec2(circle.m_radius));
  b2Transform where;
  where.SetIdentity();
  // The tests a query makes of each candidate fixture, in the same order: its box, the exact shapes, and
  // whether the collider counts.
  std::vector<Collider2D*> out;
  // Pointers in candidates are dereferenced unchecked, so they must be non-null and still alive.
  for (Collider2D* c : candidates)
    for (b2Fixture* f : PhysicsWorld::FixturesOf(*c))
      if (b2TestOverlap(f->GetAABB(0), box) &&
          ShapesOverlap(circle, 0, where, *f->GetShape(), 0, f->GetBody()->GetTransform())) {
        if (c->isSimulated()) out.push_back(c);
        // One overlapping fixture decides for the whole collider, which keeps it from being added
        // twice.
        break;
      }
  return out;
}

std::uint64_t Physics2D::settled() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncIfNeeded();
  // SyncIfNeeded syncs only when something changed, so an unchanged count means earlier answers
  // still hold.
  return w.syncCount();
}

Collider2D* Physics2D::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, int layerMask) {
  PhysicsWorld::Get().SyncIfNeeded();
  b2PolygonShape box;
  return BoxScan(center, size, angle, layerMask, true, box).first;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, int layerMask) {
  PhysicsWorld::Get().SyncIfNeeded();
  b2PolygonShape box;
  return BoxScan(center, size, angle, layerMask, false, box).all;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncIfNeeded();
  return ColliderAt(w.box2d(), point, layerMask);
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
  PhysicsWorld::Get().SyncIfNeeded();
  const float dl = glm::length(direction);
  if (!(dl > 0.0f)) return {};
  // An endless ray is cast to the edge of any level this game builds.
  constexpr float kFar = 1.0e5f;
  // A negative distance becomes 0, which leaves only the test for colliders at the origin.
  // Infinity and NaN both take the far limit.
  const float reach = std::isfinite(distance) ? std::max(distance, 0.0f) : kFar;
  return Cast(origin, origin + direction / dl * reach, layerMask);
}

RaycastHit2D Physics2D::Linecast(glm::vec2 start, glm::vec2 end, int layerMask) {
  PhysicsWorld::Get().SyncIfNeeded();
  return Cast(start, end, layerMask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The change raises the matrix version, which the next sync notices and answers by refiltering
  // the fixtures.
  PhysicsWorld::Get().layers().SetCollision(a, b, !ignore);
}

// A layer outside 0..31 collides with nothing, so it is reported as ignored.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().layers().Collides(a, b); }

}  // namespace engine
