#pragma once
// SpriteRenderer: draws a sprite at its object's transform, and tells listeners whenever the sprite changes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/sprite.h"

namespace engine {

/// An axis-aligned box in world units.
struct Bounds {
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 extents() const { return size * 0.5f; }
  glm::vec2 min() const { return center - extents(); }
  glm::vec2 max() const { return center + extents(); }
  bool Contains(glm::vec2 p) const { return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y; }
};

class SpriteRenderer : public Component {
 public:
  using SpriteChanged = std::function<void(SpriteRenderer&)>;
  using ListenerId = std::uint64_t;

  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}
  ~SpriteRenderer() override;

  const SpritePtr& sprite() const { return sprite_; }
  /// Shows another sprite (nullptr shows nothing). Listeners hear of it when it differs from the current one.
  void SetSprite(SpritePtr sprite);
  void SetSprite(std::nullptr_t) { SetSprite(SpritePtr()); }
  /// Shows the library sprite of that name; an unknown name logs a warning and shows nothing.
  void SetSprite(std::string_view libraryName);

  /// Multiplies the sprite's pixels (RGBA, 0..1); alpha fades it.
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 c) { color_ = c; }
  /// Mirrors the picture about its pivot (the transform stays as it is).
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  /// Higher orders draw later (on top). Equal orders: the sprite whose lower edge (its feet) stands higher in the
  /// world draws first, so things nearer the bottom of the screen overlap those behind them.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// The sprite's box in world units through the transform (position, rotation about z, scale, mirroring).
  /// A renderer without a sprite has a zero-size box at its position.
  Bounds bounds() const;

  /// Adds a listener for sprite changes; keep the id to remove exactly this listener again.
  ListenerId AddSpriteChangedListener(SpriteChanged fn);
  /// Removes a listener added before; unknown ids are ignored. Safe inside a notification.
  void RemoveSpriteChangedListener(ListenerId id);
  std::size_t spriteChangedListenerCount() const { return listeners_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Listener {
    ListenerId id;
    SpriteChanged fn;
  };
  SpritePtr sprite_;
  glm::vec4 color_{1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

/// Removes its listener when it goes away (or on Reset): the RAII way to listen to a renderer.
class SpriteChangedSubscription {
 public:
  SpriteChangedSubscription() = default;
  SpriteChangedSubscription(SpriteRenderer& renderer, SpriteRenderer::SpriteChanged fn);
  ~SpriteChangedSubscription() { Reset(); }
  SpriteChangedSubscription(SpriteChangedSubscription&& o) noexcept;
  SpriteChangedSubscription& operator=(SpriteChangedSubscription&& o) noexcept;
  SpriteChangedSubscription(const SpriteChangedSubscription&) = delete;
  SpriteChangedSubscription& operator=(const SpriteChangedSubscription&) = delete;
  void Reset();
  bool active() const { return id_ != 0 && renderer_; }

 private:
  Ref<SpriteRenderer> renderer_;
  SpriteRenderer::ListenerId id_ = 0;
};

}  // namespace engine
