#pragma once
// Shared set-up for the physics tests: one fixed step per frame, and small builders for bodies and colliders.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "support/engine_fixture.h"

namespace physics_test {

/// Remembers every trigger callback its object receives, as "enter:<other>" / "exit:<other>".
class TriggerLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<std::string>* shared = nullptr;  // when set, also appends "<own>:enter:<other>" there

 protected:
  void OnTriggerEnter(engine::Collider2D& other) override { Note("enter", other); }
  void OnTriggerExit(engine::Collider2D& other) override { Note("exit", other); }

 private:
  void Note(const char* what, engine::Collider2D& other) {
    events.push_back(std::string(what) + ":" + other.name());
    if (shared) shared->push_back(name() + ":" + what + ":" + other.name());
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng().SetClock(std::make_unique<engine::FixedClock>(engine::Engine::kFixedStep));  // one step per frame
  }

  /// Runs `n` frames, each with exactly one physics step of 0.02 s.
  void Steps(int n) { eng().RunFrames(n); }

  engine::GameObject* Object(const std::string& name, glm::vec2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform().SetPosition(glm::vec3(at, 0.0f));
    return go;
  }

  engine::BoxCollider2D* Box(const std::string& name, glm::vec2 at, glm::vec2 size, int layer = 0) {
    engine::GameObject* go = Object(name, at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
  }

  engine::CircleCollider2D* Circle(const std::string& name, glm::vec2 at, float radius, int layer = 0) {
    engine::GameObject* go = Object(name, at);
    go->SetLayer(layer);
    auto* circle = go->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    return circle;
  }

  /// A body with a circle collider of `radius`.
  engine::Rigidbody2D* Ball(const std::string& name, glm::vec2 at, float radius,
                            engine::BodyType type = engine::BodyType::Dynamic) {
    engine::GameObject* go = Object(name, at);
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetFixedRotation(true);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return rb;
  }

  static std::vector<std::string> Names(const std::vector<engine::Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const engine::Collider2D* c : colliders) out.push_back(c->name());
    return out;
  }
  static std::string NameOf(const engine::Collider2D* c) { return c ? c->name() : "(none)"; }
};

}  // namespace physics_test
