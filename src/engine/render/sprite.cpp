/*
 * Builds sprites from images, textures or cut-up sheets and keeps the named ones in one
 * process-wide map. Both sheet factories end in the SpriteSheet constructor, which makes each cell
 * through MakeSprite, and that registers it. Registration replaces any sprite of the same name and
 * raises a counter, so cached look-ups can tell they are stale.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <map>

#include "engine/base/log.h"

namespace engine {
namespace {

std::map<std::string, SpritePtr, std::less<>>& library() {
  // Never deleted, so static destructors can still use the map at exit. The transparent
  // std::less<> lets find take a string_view without building a string.
  static auto* sprites = new std::map<std::string, SpritePtr, std::less<>>();
  return *sprites;
}

SpritePtr Make(std::string name, std::shared_ptr<const Texture> texture, PixelRect rect, glm::vec2 pivot, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // A zero or negative scale falls back to the default, since worldSize divides by it.
  s->pixelsPerUnit = ppu > 0.0f ? ppu : kDefaultPixelsPerUnit;
  return s;
}

}  // namespace

SpritePtr MakeSprite(std::string name, Bitmap image, glm::vec2 pivot, float pixelsPerUnit) {
  // Measured before the image is moved into the texture.
  const PixelRect rect{0, 0, image.width(), image.height()};
  return MakeSprite(std::move(name), Texture::Create(std::move(image)), rect, pivot, pixelsPerUnit);
}

SpritePtr MakeSprite(std::string name, std::shared_ptr<const Texture> texture, PixelRect rect, glm::vec2 pivot,
                     float pixelsPerUnit) {
  SpritePtr s = Make(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
  // A sprite with an empty name is returned to the caller but can't be looked up.
  if (!s->name.empty()) SpriteLibrary::Register(s);
  return s;
}

SpriteSheet::SpriteSheet(std::string prefix, std::shared_ptr<const Texture> texture, int cellWidth, int cellHeight,
                         glm::vec2 pivot, float pixelsPerUnit) {
  if (!texture || cellWidth <= 0 || cellHeight <= 0) return;
  // Whole cells only: a 70 px wide texture with 16 px cells gives 4 columns, and the last 6 px are
  // left out.
  const int cols = texture->width() / cellWidth, rows = texture->height() / cellHeight;
  // The index is the count so far, so with 4 columns the cell at row 1, column 2 becomes
  // "<prefix>_6".
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      sprites_.push_back(MakeSprite(fmt::format("{}_{}", prefix, sprites_.size()), texture,
                                    {c * cellWidth, r * cellHeight, cellWidth, cellHeight}, pivot, pixelsPerUnit));
}

SpriteSheet SpriteSheet::Load(std::string prefix, const std::string& path, int cellWidth, int cellHeight,
                              glm::vec2 pivot, float pixelsPerUnit) {
  auto image = Bitmap::Load(path);
  if (!image) return SpriteSheet();
  return SpriteSheet(std::move(prefix), Texture::Create(std::move(*image)), cellWidth, cellHeight, pivot,
                     pixelsPerUnit);
}

SpriteSheet SpriteSheet::FromFrames(std::string prefix, const std::vector<Bitmap>& frames, glm::vec2 pivot,
                                    float pixelsPerUnit) {
  if (frames.empty()) return SpriteSheet();
  int w = 0, h = 0;
  for (const Bitmap& f : frames) {
    w = std::max(w, f.width());
    h = std::max(h, f.height());
  }
  // One row of equal cells; smaller frames sit bottom-centred in their cell so feet stay on the ground.
  Bitmap strip(w * static_cast<int>(frames.size()), h);
  // With 16 x 16 cells, a 10 x 12 frame at i = 2 lands at x = 32 + 3, y = 4.
  for (std::size_t i = 0; i < frames.size(); ++i)
    strip.Blit(frames[i], static_cast<int>(i) * w + (w - frames[i].width()) / 2, h - frames[i].height());
  return SpriteSheet(std::move(prefix), Texture::Create(std::move(strip)), w, h, pivot, pixelsPerUnit);
}

std::vector<std::string> SpriteSheet::names() const {
  std::vector<std::string> out;
  for (const auto& s : sprites_) out.push_back(s->name);
  return out;
}

namespace {
std::uint64_t gGeneration = 0;
}

void SpriteLibrary::Register(SpritePtr sprite) {
  if (!sprite) return;
  // std::move is only a cast here, so the name is still readable when the key is looked up.
  library()[sprite->name] = std::move(sprite);
  ++gGeneration;
}

std::uint64_t SpriteLibrary::generation() { return gGeneration; }

SpritePtr SpriteLibrary::Find(std::string_view name) {
  auto it = library().find(name);
  return it == library().end() ? nullptr : it->second;
}

bool SpriteLibrary::Has(std::string_view name) { return library().find(name) != library().end(); }

// Index 0 tries "coin" and then "coin_0"; index 2 tries only "coin_2", with no fallback to the
// plain name.
SpritePtr SpriteLibrary::FindVariant(std::string_view name, int index) {
  if (index == 0)
    if (SpritePtr s = Find(name)) return s;
  return Find(fmt::format("{}_{}", name, index));
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  for (const auto& [name, s] : library()) out.push_back(name);
  return out;
}

}  // namespace engine
