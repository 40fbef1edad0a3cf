/*
 * Runs small time-based effects on game objects and hangs a bobbing arrow over an exit. Each
 * effect takes its starting state in OnStart and works out its look from engine time on every
 * update, so the frame rate does not set its speed. The motion effects write the local position
 * relative to the one remembered at the start.
 */
#include "content/hud/juice.h"

#include <algorithm>
#include <cmath>

#include "content/draw_order.h"
#include "content/art/prop_art.h"
#include "core/base_stats.h"
#include "engine/object/api.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/time.h"
#include "engine/object/transform.h"

void HitFlash::OnStart() {
  stats_ = GetComponentInChildren<BaseStats>(true);
  sprite_ = GetComponent<engine::SpriteRenderer>();
  // Taking the current health as the baseline keeps the first update from seeing a false drop. If
  // there are no attributes yet, the baseline stays 0 and a first positive reading counts as a
  // rise.
  if (const BaseStats* s = stats_.get(); s && !s->BaseAttribute.empty()) lastHp_ = s->BaseAttribute[0].currentValue;
}

void HitFlash::Update() {
  const BaseStats* s = stats_.get();
  engine::SpriteRenderer* sprite = sprite_.get();
  if (!s || !sprite || s->BaseAttribute.empty()) return;
  const float hp = s->BaseAttribute[0].currentValue;
  const float now = engine::Time::time();
  if (hp < lastHp_) until_ = now + seconds;
  lastHp_ = hp;
  const bool flash = now < until_;
  // The colour is written only when the flash begins or ends, and the end sets plain white rather
  // than an earlier tint.
  if (flash != tinted_) sprite->SetColor(flash ? flashColor : glm::vec4(1.0f));
  tinted_ = flash;
}

void PopIn::OnStart() {
  born_ = engine::Time::time();
  home_ = transform().localPosition();
  transform().SetLocalScale(glm::vec3(0.3f, 0.3f, 1.0f));
}

void PopIn::Update() {
  const float t = std::clamp((engine::Time::time() - born_) / std::max(seconds, 0.01f), 0.0f, 1.0f);
  // Overshoots to 1.25 at two thirds, settles at 1; the hop is one arc.
  const float grow = t < 0.66f ? 0.3f + 0.95f * (t / 0.66f) : 1.25f - 0.25f * ((t - 0.66f) / 0.34f);
  transform().SetLocalScale(glm::vec3(grow, grow, 1.0f));
  // The factor 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the default hop peaks 0.35 units
  // above home.
  transform().SetLocalPosition(home_ + glm::vec3(0.0f, hop * 4.0f * t * (1.0f - t), 0.0f));
  if (t >= 1.0f) {
    transform().SetLocalScale(glm::vec3(1.0f));
    transform().SetLocalPosition(home_);
    SetEnabled(false);
  }
}

void Bob::OnStart() { home_ = transform().localPosition(); }

void Bob::Update() {
  // The phase comes from the shared clock, so bobs with equal periods move in step whenever they
  // were created.
  const float phase = engine::Time::time() / std::max(period, 0.01f) * 6.2831853f;
  transform().SetLocalPosition(home_ + glm::vec3(0.0f, height * std::sin(phase), 0.0f));
}

void MarkExit(engine::GameObject& exit) {
  EnsurePropArt();
  engine::GameObject* marker = engine::CreateGameObject("ExitMarker", &exit.transform());
  marker->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  auto* arrow = marker->AddComponent<engine::SpriteRenderer>();
  arrow->SetSprite("prop_exit_arrow");
  arrow->SetSortingOrder(draw_order::kStanding + 40);  // over whatever stands in front of the stairs
  marker->AddComponent<Bob>();
}
