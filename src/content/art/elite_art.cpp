#include "content/art/elite_art.h"

#include <cmath>

#include "content/draw_order.h"
#include "engine/object/api.h"
#include "engine/render/bitmap.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/time.h"

namespace {

using engine::Bitmap;
using engine::Rgba;

const Rgba kRim(24, 6, 10, 235);
const Rgba kCore(255, 78, 44);
const Rgba kHot(255, 214, 120);

// An elliptic ring: dark rim outside and inside, a hot red band between, and a faint glow over the middle so
// the ring still reads where it passes under the body.
Bitmap Ring(int w, int h) {
  Bitmap b(w, h);
  const float cx = (w - 1) * 0.5f, cy = (h - 1) * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x - cx) / (cx + 0.5f), dy = (y - cy) / (cy + 0.5f);
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0f) continue;
      if (d > 0.86f)
        b.Set(x, y, kRim);
      else if (d > 0.72f)
        b.Set(x, y, d > 0.79f ? kCore : kHot);
      else if (d > 0.62f)
        b.Set(x, y, kRim.WithAlpha(170));
      else
        b.Set(x, y, kCore.WithAlpha(50));
    }
  return b;
}

// A small three-pointed crest, outlined dark.
Bitmap Crest() {
  return Bitmap::FromAscii({" #   #   # ", "#o# #o# #o#", "#oo#ooo#oo#", "#ohoooooho#", "#ooooooooo#", " ######### "},
                           {{'#', kRim}, {'o', kCore}, {'h', kHot}});
}

/// Breathes the aura: the ring swells and shrinks a little and the crest bobs.
class AuraPulse : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> ring;
  engine::Ref<engine::SpriteRenderer> crest;

 protected:
  void Update() override {
    const float t = engine::Time::time();
    const float s = 1.0f + 0.07f * std::sin(t * 4.0f);
    if (engine::SpriteRenderer* r = ring.get()) r->transform().SetLocalScale({s, s, 1.0f});
    if (engine::SpriteRenderer* c = crest.get()) {
      glm::vec3 p = c->transform().localPosition();
      p.y = kCrestHeight + 0.06f * std::sin(t * 3.0f);
      c->transform().SetLocalPosition(p);
    }
  }

 public:
  static constexpr float kCrestHeight = 0.95f;
};

engine::SpriteRenderer* Part(engine::GameObject& aura, const char* name, const char* sprite, glm::vec2 at, int order) {
  engine::GameObject* part = engine::CreateGameObject(name, &aura.transform());
  part->transform().SetLocalPosition({at, 0.0f});
  auto* renderer = part->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
  return renderer;
}

}  // namespace

void EnsureEliteArt() {
  static bool painted = false;
  if (painted) return;
  painted = true;
  engine::MakeSprite("elite_aura_ring", Ring(30, 13));
  engine::MakeSprite("elite_crest", Crest());
}

void AddEliteAura(engine::GameObject& enemy) {
  EnsureEliteArt();
  engine::GameObject* aura = engine::CreateGameObject("EliteAura", &enemy.transform());
  // The ring lies on the ground at the feet; the crest floats above every standing thing.
  auto* pulse = aura->AddComponent<AuraPulse>();
  pulse->ring = Part(*aura, "Ring", "elite_aura_ring", {0.0f, -0.45f}, draw_order::kPickup + 1);
  pulse->crest = Part(*aura, "Crest", "elite_crest", {0.0f, AuraPulse::kCrestHeight}, draw_order::kStanding + 1);
  auto* glow = aura->AddComponent<engine::Light2D>();
  glow->SetColor(Rgba(255, 90, 60));
  glow->SetRadius(1.8f);
  glow->SetIntensity(0.8f);
  aura->SetActive(false);
}
