/*
 * Builds a software renderer over an in-memory surface and reads frames back from it as opaque
 * RGBA bitmaps. Create hands out a backend only once both surface and renderer exist; what the
 * renderer draws lands in the surface, and Capture converts a copy of it.
 */
#include "engine/render/offscreen_backend.h"

#include <SDL.h>

#include <climits>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("Off-screen renderer needs a positive size, not {}x{}", width, height);
    return nullptr;
  }
  // SDL's software renderer addresses a frame's bytes with an int, and crashes on frames past that.
  if (static_cast<long long>(width) * height * 4 > INT_MAX) {
    // A 23170x23170 frame (2147395600 bytes) still passes; 23171x23171 ends up here.
    log::Error("A {}x{} frame is too large to draw off-screen (at most {} pixels)", width, height, INT_MAX / 4);
    return nullptr;
  }
  // Owned from here on, so the early returns below leave the destructor to free whatever was
  // already made.
  std::unique_ptr<OffscreenBackend> b(new OffscreenBackend());
  // The textures' format: SDL's software blitters copy between ARGB8888 pictures on their quick paths.
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!b->surface_) {
    log::Error("Cannot create the off-screen surface: {}", SDL_GetError());
    return nullptr;
  }
  b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_) {
    log::Error("Cannot create the software renderer: {}", SDL_GetError());
    return nullptr;
  }
  b->width_ = width;
  b->height_ = height;
  return b;
}

OffscreenBackend::~OffscreenBackend() {
  if (renderer_) {
    // Textures go before the renderer they belong to, and the renderer before the surface it draws
    // into.
    ReleaseSdlTextures(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

std::optional<Bitmap> OffscreenBackend::Capture() const {
  if (!surface_) return std::nullopt;
  Bitmap out(width_, height_);
  SDL_LockSurface(surface_);
  SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                    SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4);
  SDL_UnlockSurface(surface_);
  // Forces the copy opaque, whatever alpha the drawing left in the surface.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(x, y, out.At(x, y).WithAlpha(255));
  return out;
}

}  // namespace engine
