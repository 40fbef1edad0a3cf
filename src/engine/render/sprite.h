#pragma once
// Sprite: a region of a texture with a pivot and a pixels-per-unit scale, and the library that names them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace engine {

/// Texture pixels per world unit when nothing else is said: one 16 px tile is one world unit.
inline constexpr float kDefaultPixelsPerUnit = 16.0f;

/// Pixel rectangle inside a texture (x, y from the top-left).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

/// An immutable picture: which part of which texture, where its origin sits and how big it is in the world.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<const Texture> texture;
  PixelRect rect;
  /// Origin inside the rectangle, 0..1 from the bottom-left ((0.5, 0.5) is the centre, (0.5, 0) the feet).
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;

  /// Size in world units (rect size / pixels per unit).
  glm::vec2 worldSize() const { return glm::vec2(rect.w, rect.h) / pixelsPerUnit; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

/// A sprite showing the whole of `image` (a new texture), registered in the library under `name`.
/// Other developers paint their art like this:
///   engine::MakeSprite("coin", engine::Bitmap::FromAscii({" ## ", "#oo#", " ## "}, {{'#', dark}, {'o', gold}}));
SpritePtr MakeSprite(std::string name, Bitmap image, glm::vec2 pivot = {0.5f, 0.5f},
                     float pixelsPerUnit = kDefaultPixelsPerUnit);
/// A sprite over part of an existing texture, registered under `name`.
SpritePtr MakeSprite(std::string name, std::shared_ptr<const Texture> texture, PixelRect rect,
                     glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);

/// A texture cut into equal cells, read left to right, top to bottom. Each cell becomes a sprite named
/// "<prefix>_<index>" (index from 0), registered in the library.
class SpriteSheet {
 public:
  SpriteSheet(std::string prefix, std::shared_ptr<const Texture> texture, int cellWidth, int cellHeight,
              glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);
  /// Loads a PNG sheet; an empty sheet (and an error in the log) when the file cannot be read.
  static SpriteSheet Load(std::string prefix, const std::string& path, int cellWidth, int cellHeight,
                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);
  /// Cells painted by our code: each frame image becomes one cell of one texture.
  static SpriteSheet FromFrames(std::string prefix, const std::vector<Bitmap>& frames, glm::vec2 pivot = {0.5f, 0.5f},
                                float pixelsPerUnit = kDefaultPixelsPerUnit);

  std::size_t size() const { return sprites_.size(); }
  /// The cell sprite at `index`, or nullptr past the end.
  SpritePtr operator[](std::size_t index) const { return index < sprites_.size() ? sprites_[index] : nullptr; }
  const std::vector<SpritePtr>& sprites() const { return sprites_; }
  /// The names of all cells, in order (what an animation clip lists as frames).
  std::vector<std::string> names() const;

 private:
  SpriteSheet() = default;
  std::vector<SpritePtr> sprites_;
};

/// Process-wide sprites by name: what animation clips and rich-text tags refer to. Registering a name again
/// replaces the old sprite (renderers holding it keep showing it until they are given another).
class SpriteLibrary {
 public:
  static void Register(SpritePtr sprite);
  /// The sprite of that name, or nullptr.
  static SpritePtr Find(std::string_view name);
  static bool Has(std::string_view name);
  /// Variant `index` of a sprite family: "<name>_<index>" (a sheet cell), or for index 0 "<name>" itself when
  /// that exists. What tiles (sprite + variant) and rich-text sprite tags (name + index) resolve through.
  static SpritePtr FindVariant(std::string_view name, int index);
  static std::vector<std::string> Names();
  /// Moves on with every registration (renderers that cache look-ups drop them when it changes).
  static std::uint64_t generation();
};

}  // namespace engine
