/*
 * Holds images in memory and mirrors them into SDL textures, one per renderer and texture id.
 * Update only swaps the pixels and raises the version; SdlTextureFor compares that with the
 * version it last uploaded and converts and uploads when they differ. Uploads are freed either by
 * the Texture's destructor, across all renderers, or by ReleaseSdlTextures for one renderer.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/base/log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> gNextId{1};
// SDL's software blitters have quick paths between ARGB8888 pictures that RGBA byte order misses.
constexpr std::uint32_t kSdlTextureFormat = SDL_PIXELFORMAT_ARGB8888;

struct Uploaded {
  SDL_Texture* texture = nullptr;
  std::uint64_t version = 0;
  int w = 0, h = 0;
};
// Per renderer, per texture id. Entries die with their renderer (ReleaseSdlTextures).
using Cache = std::unordered_map<std::uint64_t, Uploaded>;
// Never destroyed: textures held by static registries are freed after every other static is gone.
std::unordered_map<SDL_Renderer*, Cache>& caches() {
  static auto* c = new std::unordered_map<SDL_Renderer*, Cache>();
  return *c;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(Bitmap image) { return std::make_shared<Texture>(std::move(image)); }

namespace {
bool AllOpaque(const Bitmap& b) {
  // An empty image needs its own test, because all_of is true for an empty range.
  return !b.empty() && std::all_of(b.pixels().begin(), b.pixels().end(), [](Rgba p) { return p.a == 255; });
}
}  // namespace

Texture::Texture(Bitmap image) : image_(std::move(image)), id_(gNextId++), opaque_(AllOpaque(image_)) {}

Texture::~Texture() {
  for (auto& [renderer, cache] : caches()) {
    auto it = cache.find(id_);
    if (it == cache.end()) continue;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache.erase(it);
  }
}

void Texture::Update(Bitmap image) {
  image_ = std::move(image);
  opaque_ = AllOpaque(image_);
  ++version_;
}

SDL_Texture* SdlTextureFor(SDL_Renderer* renderer, const Texture& texture) {
  if (!renderer || texture.image().empty()) return nullptr;
  // A first request creates an entry with a null texture, which falls through to creation below.
  // If creation fails the entry stays null, so the next call tries again.
  Uploaded& up = caches()[renderer][texture.id()];
  if (up.texture && up.version == texture.version()) return up.texture;
  const Bitmap& img = texture.image();
  // An SDL texture cannot change size: going from 32x32 to 64x64 needs a new one, while a
  // same-size Update reuses the old.
  if (up.texture && (up.w != img.width() || up.h != img.height())) {
    SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
  }
  if (!up.texture) {
    up.texture = SDL_CreateTexture(renderer, kSdlTextureFormat, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
    if (!up.texture) {
      log::Error("Cannot create a {}x{} texture: {}", img.width(), img.height(), SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeNearest);
    up.w = img.width();
    up.h = img.height();
  }
  std::vector<std::uint32_t> converted(img.pixels().size());
  SDL_ConvertPixels(img.width(), img.height(), SDL_PIXELFORMAT_RGBA32, img.pixels().data(), img.width() * 4,
                    kSdlTextureFormat, converted.data(), img.width() * 4);
  SDL_UpdateTexture(up.texture, nullptr, converted.data(), img.width() * 4);
  up.version = texture.version();
  return up.texture;
}

// Must run before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// the cached pointers dangling.
void ReleaseSdlTextures(SDL_Renderer* renderer) {
  auto it = caches().find(renderer);
  if (it == caches().end()) return;
  for (auto& [id, up] : it->second)
    if (up.texture) SDL_DestroyTexture(up.texture);
  caches().erase(it);
}

}  // namespace engine
