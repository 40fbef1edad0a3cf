#pragma once
// TintCache: sprites with a colour multiplied into their pixels once, so that drawing them needs no colour
// modulation. SDL's software renderer copies unmodulated solid pictures many times faster, and the floor is
// hundreds of tiles that share a handful of sprites and tints.
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace engine {

class TintCache {
 public:
  /// `sprite` with `tint` baked in (each channel times tint / 255, as SDL's colour and alpha modulation do).
  /// A white tint gives the sprite itself. The result lives until Clear or until the cache makes room.
  const Sprite& Tinted(const Sprite& sprite, Rgba tint);
  void Clear() { baked_.clear(); }
  std::size_t size() const { return baked_.size(); }

 private:
  // Texture id and version, the rectangle, the tint packed as RGBA.
  using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, std::uint32_t>;
  std::map<Key, SpritePtr> baked_;
};

}  // namespace engine
