#pragma once
// Bitmap: an RGBA pixel buffer our code paints (pixel art from ASCII maps and drawing primitives) or loads from PNG.
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One 8-bit RGBA pixel (straight, not premultiplied alpha).
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Rgba() = default;
  constexpr Rgba(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  /// From "#rrggbb" or "#rrggbbaa" (the '#' is optional); transparent black when the text is not a colour.
  static Rgba Hex(std::string_view text);
  /// From 0..1 floats (clamped).
  static Rgba FromFloat(glm::vec4 c);
  glm::vec4 ToFloat() const;

  /// Mixed towards white (amount > 0) or black (amount < 0); amount in [-1, 1]. Alpha is kept.
  Rgba Shade(float amount) const;
  /// Linear mix of two colours, t in [0, 1].
  static Rgba Mix(Rgba a, Rgba b, float t);
  Rgba WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

  constexpr bool operator==(const Rgba&) const = default;
};

/// Characters of an ASCII pixel map and the colours they stand for. ' ' and '.' are transparent unless mapped.
using Palette = std::map<char, Rgba>;

/// Pixel buffer, row 0 at the top (as the ASCII maps read). Drawing clips to the image; nothing throws.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba fill = {});

  /// Paints an ASCII map: one string per row, one character per pixel, colours from the palette.
  /// Rows may differ in length (the image is as wide as the longest); unknown characters are transparent.
  static Bitmap FromAscii(const std::vector<std::string_view>& rows, const Palette& palette);
  /// Loads a PNG (or any format SDL2_image reads). Logs an error naming the file and returns nothing on failure.
  static std::optional<Bitmap> Load(const std::string& path);
  /// Writes a PNG; false (and an error in the log) when it cannot.
  bool SavePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  /// The pixel at (x, y), transparent black outside the image.
  Rgba At(int x, int y) const;
  /// Tightly packed RGBA bytes, row by row.
  const std::vector<Rgba>& pixels() const { return pixels_; }
  /// Writable pixels (width × height, row by row) for code that fills a whole buffer at once.
  Rgba* data() { return pixels_.data(); }

  // Drawing. Set replaces a pixel; the shape primitives blend by the colour's alpha (source over).
  void Set(int x, int y, Rgba c);
  void Blend(int x, int y, Rgba c);
  void Fill(Rgba c);
  void FillRect(int x, int y, int w, int h, Rgba c);
  void StrokeRect(int x, int y, int w, int h, Rgba c);
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  /// Filled disc / ellipse centred on pixel (cx, cy).
  void FillCircle(int cx, int cy, int radius, Rgba c);
  void FillEllipse(int cx, int cy, int rx, int ry, Rgba c);
  /// Vertical gradient from `top` to `bottom` inside a rectangle.
  void GradientRect(int x, int y, int w, int h, Rgba top, Rgba bottom);
  /// Paints an ASCII map with its top-left corner at (x, y); transparent characters leave pixels as they are.
  void Paint(int x, int y, const std::vector<std::string_view>& rows, const Palette& palette);
  /// Copies another image onto this one at (x, y), blending by alpha.
  void Blit(const Bitmap& src, int x, int y);

  // Whole-image touches that make generated art read well.
  /// Draws `c` on every transparent pixel that touches an opaque one (4-neighbourhood): a one-pixel outline.
  /// Grows the image by one pixel on each side first when `grow` is set, so the outline is never clipped.
  void Outline(Rgba c, bool grow = false);
  /// Darkens or lightens opaque pixels at random by up to `amount` (0..1): texture for stone, grass, dirt.
  void Speckle(std::uint32_t seed, float amount);
  /// Lightens opaque pixels whose upper neighbour is transparent and darkens those with a transparent pixel
  /// below: a cheap top light.
  void TopLight(float amount = 0.25f);
  /// The image mirrored left to right.
  Bitmap FlippedX() const;
  /// The image turned by `degrees` about `pivot` (pixels from the top-left), same size; what turns out of
  /// the frame is lost. Pixel art falling over, tilting, lying down.
  Bitmap Rotated(float degrees, glm::vec2 pivot) const;
  /// Part of the image (clipped to it).
  Bitmap Crop(int x, int y, int w, int h) const;
  /// Every pixel multiplied by a colour (tinting a grey template).
  void Multiply(Rgba c);

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace engine
