// What every fighting entity shows when it is hit or healed: the floating number over its head and the
// burst of sparks where the hit landed. Both remove themselves once they have played.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "content/registrations.h"
#include "engine/object/api.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr float kNumberLife = 0.8f;  // seconds a floating number stays
constexpr float kNumberRise = 1.2f;  // world units per second it drifts up
constexpr float kSparkLife = 0.35f;  // seconds a spark flies
constexpr int kSparks = 7;

/// Drifts its object upwards and fades its label, then removes the object.
class FloatingNumber : public engine::Component {
 public:
  float life = kNumberLife;

 protected:
  void OnStart() override {
    born_ = engine::Time::time();
    label_ = GetComponentInChildren<engine::Text>(true);
    engine::Destroy(&gameObject(), life);
  }
  void Update() override {
    const float dt = engine::Time::deltaTime();
    transform().SetPosition(transform().position() + glm::vec3(0.0f, kNumberRise * dt, 0.0f));
    if (engine::Text* label = label_.get()) {
      const float t = (engine::Time::time() - born_) / life;
      // Full strength for the first half, then fades out.
      label->color.a = t < 0.5f ? 1.0f : glm::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
    }
  }

 private:
  float born_ = 0.0f;
  engine::Ref<engine::Text> label_;
};

/// One spark: flies along its own direction, slowing and fading.
class Spark : public engine::Component {
 public:
  glm::vec2 velocity{0.0f};

 protected:
  void OnStart() override {
    born_ = engine::Time::time();
    renderer_ = GetComponent<engine::SpriteRenderer>();
    // The fan is laid out unturned; the burst's rotation decides where it points.
    if (const engine::Transform* burst = transform().parent())
      velocity = glm::vec2(burst->rotation() * glm::vec3(velocity, 0.0f));
  }
  void Update() override {
    const float dt = engine::Time::deltaTime();
    transform().SetPosition(transform().position() + glm::vec3(velocity * dt, 0.0f));
    velocity *= 0.92f;
    if (engine::SpriteRenderer* r = renderer_.get()) {
      glm::vec4 c = r->color();
      c.a = glm::clamp(1.0f - (engine::Time::time() - born_) / kSparkLife, 0.0f, 1.0f);
      r->SetColor(c);
    }
  }

 private:
  float born_ = 0.0f;
  engine::Ref<engine::SpriteRenderer> renderer_;
};

void EnsureSparkSprite() {
  if (engine::SpriteLibrary::Has("hit_spark")) return;
  const engine::Rgba hot{255, 250, 210};
  const engine::Rgba warm{255, 170, 60};
  const engine::Rgba deep{200, 40, 30, 200};
  engine::MakeSprite("hit_spark", engine::Bitmap::FromAscii({" .o. ", ".o#o.", "o###o", ".o#o.", " .o. "},
                                                            {{'#', hot}, {'o', warm}, {'.', deep}}));
}

// One floating number: a label on the entity's world-space canvas. Its own text "0" is what a number shows
// when no step of the damage rules writes one (a heal of 0, mana charged at 0).
void BuildDamageNumber(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->sizeDelta = glm::vec2(160.0f, 48.0f);
  engine::GameObject* labelObject = engine::CreateGameObject("Text", &root.transform());
  auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
  labelRect->sizeDelta = glm::vec2(160.0f, 48.0f);
  auto* label = labelObject->AddComponent<engine::Text>();
  label->SetText("0");
  label->fontSize = 28;
  label->bold = true;
  label->alignment = engine::TextAlign::MiddleCenter;
  label->wrap = false;
  label->raycastTarget = false;
  root.AddComponent<FloatingNumber>();
}

// Sparks thrown out in a fan around the hit; the object's rotation (random per hit) turns the fan.
void BuildHitParticles(engine::GameObject& root) {
  EnsureSparkSprite();
  for (int i = 0; i < kSparks; ++i) {
    engine::GameObject* spark = engine::CreateGameObject("spark", &root.transform());
    auto* renderer = spark->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite("hit_spark");
    renderer->SetSortingOrder(20);
    auto* fly = spark->AddComponent<Spark>();
    const float angle = glm::radians(-60.0f + 120.0f * static_cast<float>(i) / (kSparks - 1));
    const float speed = 5.0f + 1.5f * static_cast<float>(i % 3);
    fly->velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
  }
  engine::Destroy(&root, kSparkLife);
}

}  // namespace

void content::RegisterCoreTemplates() {
  engine::Templates::Register("DamageNumber", BuildDamageNumber);
  engine::Templates::Register("HitParticles", BuildHitParticles);
}
