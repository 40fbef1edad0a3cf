#pragma once
// Stretched copies of opaque pictures, made once for each size they are drawn at.
//
// SDL's software renderer stretches a picture pixel by pixel every time it is copied to another size; a tile
// drawn a little larger than its art is stretched anew for every tile of every frame. Stretched beforehand by
// the same nearest-pixel stretch, the copy is a plain row-by-row copy with the same pixels, as long as it is
// not clipped (a clipped stretch samples from where the clipped rectangle starts).
#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/texture.h"

namespace engine {

class StretchedCopies {
 public:
  /// Part `src` of `texture` stretched to w × h as SDL's nearest-pixel stretch does it, or nullptr when it
  /// cannot be made. Kept while the texture's pixels stay the same.
  const Texture* Get(const Texture& texture, const SDL_Rect& src, int w, int h);
  void Clear();
  std::size_t pixels() const { return pixels_; }

 private:
  using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int>;
  std::map<Key, std::shared_ptr<Texture>> copies_;
  std::size_t pixels_ = 0;
};

/// The copies the draw lists use.
StretchedCopies& SharedStretchedCopies();

}  // namespace engine
