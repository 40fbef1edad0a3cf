/*
 * Multiplies tints into copies of pictures and keeps the copies in maps keyed by texture id,
 * version and packed tint, so an updated texture no longer matches its old copies. TintCache bakes
 * a sprite's rectangle on the first request and empties itself when full. TextureTints waits for a
 * second request and evicts the least recently used entries one at a time.
 */
#include "engine/render/tint_cache.h"

#include <memory>

namespace engine {
namespace {
// A scene fading its ambient light would otherwise add a set of tiles every frame.
constexpr std::size_t kMaxBaked = 2048;
// The UI's baked copies: at most this many textures and pixels (32 MB) before the least used go.
constexpr std::size_t kMaxTextureEntries = 1024;
constexpr std::size_t kMaxTexturePixels = std::size_t{8} << 20;
}  // namespace

// Red lands in the top byte: {255, 128, 0, 255} packs to 0xFF8000FF.
std::uint32_t PackTint(Rgba tint) {
  return (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) |
         std::uint32_t{tint.a};
}

const Sprite& TintCache::Tinted(const Sprite& sprite, Rgba tint) {
  if (tint == Rgba{255, 255, 255, 255} || !sprite.texture) return sprite;
  const PixelRect& r = sprite.rect;
  const Key key{sprite.texture->id(), sprite.texture->version(), r.x, r.y, r.w, r.h, PackTint(tint)};
  if (auto it = baked_.find(key); it != baked_.end()) return *it->second;
  // Emptied before the new sprite is baked, so the result of this call survives; references from
  // earlier calls may not.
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

const Texture* TextureTints::Baked(const Texture& texture, Rgba tint) {
  const Key key{texture.id(), texture.version(), PackTint(tint)};
  Entry& e = entries_[key];
  // The clock is raised before it is stored, so 0 marks an entry made just now.
  const bool seen = e.lastUse != 0;
  e.lastUse = ++clock_;
  if (e.baked || !seen) {
    if (!seen) MakeRoom();
    return e.baked.get();
  }
  Bitmap pixels = texture.image();
  pixels.Multiply(tint);
  bakedPixels_ += static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height());
  e.baked = Texture::Create(std::move(pixels));
  const Texture* baked = e.baked.get();
  // The new entry has the highest lastUse and goes last. A 4096 x 4096 picture has 16777216
  // pixels, above the limit of 8388608, so it pushes out everything and then itself; hence the
  // lookup before the pointer is returned.
  MakeRoom();
  return entries_.count(key) ? baked : nullptr;
}

void TextureTints::MakeRoom() {
  while (entries_.size() > kMaxTextureEntries || bakedPixels_ > kMaxTexturePixels) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest->second.baked)
      bakedPixels_ -= static_cast<std::size_t>(oldest->second.baked->width()) *
                      static_cast<std::size_t>(oldest->second.baked->height());
    entries_.erase(oldest);
  }
}

void TextureTints::Clear() {
  entries_.clear();
  bakedPixels_ = 0;
}

}  // namespace engine
