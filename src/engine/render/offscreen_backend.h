#pragma once
// Off-screen backend: SDL's software renderer drawing into an RGBA surface; needs no video driver.
#include <memory>

#include "engine/render/render_backend.h"

struct SDL_Surface;

namespace engine {

class OffscreenBackend final : public RenderBackend {
 public:
  /// nullptr (and an error in the log) when SDL cannot make the surface or renderer.
  static std::unique_ptr<OffscreenBackend> Create(int width, int height);
  ~OffscreenBackend() override;

  SDL_Renderer* renderer() const override { return renderer_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  bool keepsFrame() const override { return true; }
  std::optional<Bitmap> Capture() const override;

 private:
  OffscreenBackend() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
