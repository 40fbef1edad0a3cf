#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/guard.h"
#include "engine/base/log.h"
#include "engine/render/render_registry.h"
#include "engine/object/transform.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() { SpriteRenderers::Remove(this); }

void SpriteRenderer::OnEnable() { SpriteRenderers::Add(this); }
void SpriteRenderer::OnDisable() { SpriteRenderers::Remove(this); }

void SpriteRenderer::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  // Listeners may add or remove listeners (themselves included) while they are told; each one that is still
  // listening when its turn comes hears of the change once.
  std::vector<ListenerId> ids;
  ids.reserve(listeners_.size());
  for (const Listener& l : listeners_) ids.push_back(l.id);
  Ref<SpriteRenderer> self(this);
  for (ListenerId id : ids) {
    if (!self) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    SpriteChanged fn = it->fn;  // a copy: the listener may remove itself while running
    Guarded(*this, "sprite-changed listener", [&] { fn(*this); });
  }
}

void SpriteRenderer::SetSprite(std::string_view libraryName) {
  SpritePtr s = SpriteLibrary::Find(libraryName);
  if (!s) log::Warning("Sprite '{}' not found for the renderer on '{}'", libraryName, name());
  SetSprite(std::move(s));
}

Bounds SpriteRenderer::bounds() const {
  const Transform& t = transform();
  const glm::vec3 pos = t.position();
  if (!sprite_) return {glm::vec2(pos), glm::vec2(0.0f)};
  const glm::vec2 size = sprite_->worldSize();
  // The sprite's rectangle in local units, pivot at the origin, then its corners through the transform.
  glm::vec2 lo = -sprite_->pivot * size, hi = lo + size;
  // Flips mirror the picture about its pivot, as drawing does.
  if (flipX_) lo.x = -std::exchange(hi.x, -lo.x);
  if (flipY_) lo.y = -std::exchange(hi.y, -lo.y);
  const glm::mat4 m = t.localToWorld();
  glm::vec2 mn(INFINITY), mx(-INFINITY);
  for (glm::vec2 c : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
    const glm::vec2 w = glm::vec2(m * glm::vec4(c, 0.0f, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return {(mn + mx) * 0.5f, mx - mn};
}

SpriteRenderer::ListenerId SpriteRenderer::AddSpriteChangedListener(SpriteChanged fn) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void SpriteRenderer::RemoveSpriteChangedListener(ListenerId id) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

SpriteChangedSubscription::SpriteChangedSubscription(SpriteRenderer& renderer, SpriteRenderer::SpriteChanged fn)
    : renderer_(&renderer), id_(renderer.AddSpriteChangedListener(std::move(fn))) {}

SpriteChangedSubscription::SpriteChangedSubscription(SpriteChangedSubscription&& o) noexcept
    : renderer_(o.renderer_), id_(std::exchange(o.id_, 0)) {
  o.renderer_.reset();
}

SpriteChangedSubscription& SpriteChangedSubscription::operator=(SpriteChangedSubscription&& o) noexcept {
  if (this != &o) {
    Reset();
    renderer_ = o.renderer_;
    id_ = std::exchange(o.id_, 0);
    o.renderer_.reset();
  }
  return *this;
}

void SpriteChangedSubscription::Reset() {
  if (id_ != 0)
    if (SpriteRenderer* r = renderer_.get()) r->RemoveSpriteChangedListener(id_);
  id_ = 0;
  renderer_.reset();
}

}  // namespace engine
