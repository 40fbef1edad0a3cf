#pragma once
// Texture: an image shared by the sprites cut from it. The render backend uploads it lazily and again after changes.
#include <cstdint>
#include <memory>

#include "engine/render/bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// A texture holding `image`; shared by every sprite cut from it.
  static std::shared_ptr<Texture> Create(Bitmap image);
  explicit Texture(Bitmap image);
  /// Frees its uploads on every renderer.
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const Bitmap& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  /// Replaces the pixels (same or new size); the next draw uploads them again.
  void Update(Bitmap image);
  /// Unique per texture; `version` changes with every Update.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  /// No pixel is see-through: such textures are copied without blending, which is several times faster.
  bool opaque() const { return opaque_; }

 private:
  Bitmap image_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  bool opaque_ = false;
};

/// The SDL texture of `texture` for `renderer`, uploaded on first use and after each Update (nearest-neighbour
/// scaling, alpha blending). Valid until the renderer is released. UI code draws sprites through this.
SDL_Texture* SdlTextureFor(SDL_Renderer* renderer, const Texture& texture);
/// Frees every SDL texture made for `renderer`; backends call it before destroying their renderer.
void ReleaseSdlTextures(SDL_Renderer* renderer);

}  // namespace engine
