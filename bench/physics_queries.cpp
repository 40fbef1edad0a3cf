// Overlap-circle queries among 1,000 colliders: the physics world's broad phase plus exact test, side by side
// with testing every collider by hand. Each iteration runs 10,000 queries; "per_query" is the time of one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/object/api.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kQueries = 10000;
constexpr float kArea = 100.0f;  // colliders scattered over a 100 x 100 floor
constexpr float kRadius = 1.5f;  // a typical sensing radius

struct Scene {
  std::vector<engine::Collider2D*> colliders;
  std::vector<glm::vec2> probes;
};

// A floor of boxes, circles and capsules (a third each), some turned, none with a body.
Scene Build() {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> pos(0.0f, kArea), size(0.3f, 2.0f), turn(0.0f, 360.0f);
  Scene s;
  for (int i = 0; i < kColliders; ++i) {
    engine::GameObject* go = engine::CreateGameObject("c");
    go->transform().SetPosition({pos(gen), pos(gen), 0});
    go->transform().SetLocalEulerAngles({0, 0, turn(gen)});
    switch (i % 3) {
      case 0: go->AddComponent<engine::BoxCollider2D>()->SetSize({size(gen), size(gen)}); break;
      case 1: go->AddComponent<engine::CircleCollider2D>()->SetRadius(size(gen) * 0.5f); break;
      default: {
        auto* cap = go->AddComponent<engine::CapsuleCollider2D>();
        cap->SetSize({size(gen) * 0.5f, size(gen)});
      }
    }
    s.colliders.push_back(go->GetComponent<engine::Collider2D>());
  }
  for (int i = 0; i < kQueries; ++i) s.probes.push_back({pos(gen), pos(gen)});
  return s;
}

// The hand-written scan: every piece of every collider against the circle.
bool CircleTouches(const engine::Collider2D::Shape& shape, glm::vec2 c, float r) {
  if (shape.kind == engine::Collider2D::Shape::Kind::Circle) {
    const glm::vec2 d = c - shape.points[0];
    const float reach = r + shape.radius;
    return glm::dot(d, d) <= reach * reach;
  }
  // Convex polygon: inside, or within r of an edge.
  bool inside = true;
  float best = std::numeric_limits<float>::max();
  float sign = 0.0f;
  for (int i = 0; i < shape.count; ++i) {
    const glm::vec2 a = shape.points[i], b = shape.points[(i + 1) % shape.count];
    const glm::vec2 e = b - a, p = c - a;
    const float cross = e.x * p.y - e.y * p.x;
    if (sign == 0.0f) sign = cross >= 0.0f ? 1.0f : -1.0f;
    if (cross * sign < 0.0f) inside = false;
    const float t = std::clamp(glm::dot(p, e) / glm::dot(e, e), 0.0f, 1.0f);
    const glm::vec2 q = p - e * t;
    best = std::min(best, glm::dot(q, q));
  }
  return inside || best <= r * r;
}

struct HandScan {
  std::vector<std::pair<engine::Collider2D*, std::vector<engine::Collider2D::Shape>>> pieces;
  explicit HandScan(const Scene& s) {
    for (engine::Collider2D* c : s.colliders) pieces.emplace_back(c, c->WorldShapes());
  }
  engine::Collider2D* First(glm::vec2 c, float r) const {
    for (const auto& [collider, shapes] : pieces)  // creation order, like the world's answer
      for (const auto& shape : shapes)
        if (CircleTouches(shape, c, r)) return collider;
    return nullptr;
  }
};

void BM_OverlapCircle_World(benchmark::State& state) {
  Scene s = Build();
  engine::Physics2D::OverlapCircle({0, 0}, 1.0f);  // first query builds the world
  std::size_t found = 0;
  for (auto _ : state) {
    for (glm::vec2 p : s.probes) {
      engine::Collider2D* c = engine::Physics2D::OverlapCircle(p, kRadius);
      found += c != nullptr;
      benchmark::DoNotOptimize(c);
    }
  }
  state.counters["per_query"] =
      benchmark::Counter(kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  engine::Engine::Reset();
}
BENCHMARK(BM_OverlapCircle_World)->Unit(benchmark::kMillisecond);

void BM_OverlapCircle_EveryColliderByHand(benchmark::State& state) {
  Scene s = Build();
  const HandScan scan(s);
  // Both ways must agree before their times mean anything.
  for (int i = 0; i < 500; ++i)
    if (scan.First(s.probes[i], kRadius) != engine::Physics2D::OverlapCircle(s.probes[i], kRadius)) {
      state.SkipWithError("the hand-written scan and the world disagree");
      return;
    }
  std::size_t found = 0;
  for (auto _ : state) {
    for (glm::vec2 p : s.probes) {
      engine::Collider2D* c = scan.First(p, kRadius);
      found += c != nullptr;
      benchmark::DoNotOptimize(c);
    }
  }
  state.counters["per_query"] =
      benchmark::Counter(kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  engine::Engine::Reset();
}
BENCHMARK(BM_OverlapCircle_EveryColliderByHand)->Unit(benchmark::kMillisecond);

// The same queries asking for every collider in the circle.
void BM_OverlapCircleAll_World(benchmark::State& state) {
  Scene s = Build();
  std::size_t found = 0;
  for (auto _ : state) {
    for (glm::vec2 p : s.probes) found += engine::Physics2D::OverlapCircleAll(p, kRadius).size();
  }
  state.counters["per_query"] =
      benchmark::Counter(kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  engine::Engine::Reset();
}
BENCHMARK(BM_OverlapCircleAll_World)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// For scale: one physics step of a floor like the one above with 100 moving bodies among the colliders.
void BM_PhysicsStep_1000Colliders_100Bodies(benchmark::State& state) {
  Scene s = Build();
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> pos(0.0f, kArea), speed(-3.0f, 3.0f);
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* go = engine::CreateGameObject("walker");
    go->transform().SetPosition({pos(gen), pos(gen), 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetFixedRotation(true);
    rb->SetVelocity({speed(gen), speed(gen)});
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
  }
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
  for (auto _ : state) world.PhysicsStep(engine::Engine::kFixedStep);
  engine::Engine::Reset();
}
BENCHMARK(BM_PhysicsStep_1000Colliders_100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
