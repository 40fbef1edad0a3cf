#include "engine/render/tint_cache.h"

#include <memory>

namespace engine {
namespace {
// A scene fading its ambient light would otherwise add a set of tiles every frame.
constexpr std::size_t kMaxBaked = 2048;
}  // namespace

const Sprite& TintCache::Tinted(const Sprite& sprite, Rgba tint) {
  if (tint == Rgba{255, 255, 255, 255} || !sprite.texture) return sprite;
  const PixelRect& r = sprite.rect;
  const std::uint32_t packed = (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) |
                               (std::uint32_t{tint.b} << 8) | std::uint32_t{tint.a};
  const Key key{sprite.texture->id(), sprite.texture->version(), r.x, r.y, r.w, r.h, packed};
  if (auto it = baked_.find(key); it != baked_.end()) return *it->second;
  if (baked_.size() >= kMaxBaked) baked_.clear();
  Bitmap pixels = sprite.texture->image().Crop(r.x, r.y, r.w, r.h);
  pixels.Multiply(tint);
  auto baked = std::make_shared<Sprite>();
  baked->name = sprite.name;
  baked->rect = {0, 0, pixels.width(), pixels.height()};
  baked->texture = Texture::Create(std::move(pixels));
  baked->pivot = sprite.pivot;
  baked->pixelsPerUnit = sprite.pixelsPerUnit;
  return *baked_.emplace(key, std::move(baked)).first->second;
}

}  // namespace engine
