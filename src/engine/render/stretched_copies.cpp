/*
 * Stretches parts of textures and keeps the results in a map keyed by texture id, version, source
 * rectangle and target size. An Update changes the version, so the next Get misses and stretches
 * afresh. The stale copy still counts towards the pixel limit until Clear.
 */
#include "engine/render/stretched_copies.h"

#include <SDL_surface.h>

namespace engine {
namespace {
// Tiles come in a few dozen kinds at one or two sizes on screen; past this (16 MB) the copies are made again.
constexpr std::size_t kMostPixels = std::size_t{4} << 20;
}  // namespace

const Texture* StretchedCopies::Get(const Texture& texture, const SDL_Rect& src, int w, int h) {
  if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  const Key key{texture.id(), texture.version(), src.x, src.y, src.w, src.h, w, h};
  if (auto it = copies_.find(key); it != copies_.end()) return it->second.get();
  const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (size > kMostPixels) return nullptr;
  // Pointers returned earlier end here. A 64x64 copy holds 4096 pixels, so 1024 of them fill the
  // limit and the next new one empties the map.
  if (pixels_ + size > kMostPixels) Clear();
  Bitmap from = texture.image();
  Bitmap to(w, h);
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(from.data(), from.width(), from.height(), 32, from.width() * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect part = src;
  const bool ok = a && b && SDL_SoftStretch(a, &part, b, nullptr) == 0;
  // Frees only the surfaces; the bitmaps own the pixels.
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  if (!ok) return nullptr;
  pixels_ += size;
  return copies_.emplace(key, Texture::Create(std::move(to))).first->second.get();
}

void StretchedCopies::Clear() {
  copies_.clear();
  pixels_ = 0;
}

StretchedCopies& SharedStretchedCopies() {
  static auto* copies = new StretchedCopies();
  return *copies;
}

}  // namespace engine
