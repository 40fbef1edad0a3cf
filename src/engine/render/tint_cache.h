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

/// Whole textures with a tint baked in, for pictures the UI draws again and again (glyph runs, panel masks). A
/// texture and tint are baked the second time they are asked for, so a steady label or panel is copied
/// unmodulated while a fade, with a new tint each frame, stays a modulated copy of the one texture.
class TextureTints {
 public:
  /// The baked texture, or nullptr: draw `texture` modulated by `tint` this time.
  const Texture* Baked(const Texture& texture, Rgba tint);
  void Clear();
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint32_t>;
  struct Entry {
    std::shared_ptr<Texture> baked;
    std::uint64_t lastUse = 0;
  };
  void MakeRoom();
  std::map<Key, Entry> entries_;
  std::uint64_t clock_ = 0;
  std::size_t bakedPixels_ = 0;
};

/// Each channel times tint / 255, as SDL's colour and alpha modulation compute it, packed as RGBA.
std::uint32_t PackTint(Rgba tint);

}  // namespace engine
