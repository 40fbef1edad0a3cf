/*
 * Paints, transforms, loads and saves straight-alpha images held in one row-by-row pixel vector.
 * Shapes, ASCII maps and blits all end in Blend, which drops pixels outside the image and mixes
 * the rest through Over, so callers may draw partly off the edge. Set, Fill and the whole-image
 * effects write pixels without blending. Reads outside the image give transparent black, which the
 * outline, lighting and rotation code relies on. SDL serves only for reading and writing files.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// Clamped first, so 1.2 becomes 255 instead of wrapping; 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Source-over blend of straight-alpha colours.
Rgba Over(Rgba dst, Rgba src) {
  // Besides saving work, these two exits keep the division below valid: past them sa is above 0,
  // and so is oa.
  if (src.a == 255) return src;
  if (src.a == 0) return dst;
  const float sa = src.a / 255.0f, da = dst.a / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    // Colours are weighted by their alpha and divided by the result's alpha, since they are stored
    // unmultiplied. White with alpha 128 over opaque black gives 128 in each colour channel and
    // alpha 255.
    return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1.0f - sa)) / oa));
  };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), ToByte(oa)};
}

// Small deterministic hash so speckled textures look the same every run.
std::uint32_t Hash(std::uint32_t x) {
  // Relies on 32-bit unsigned wrap-around; changing a constant changes every speckled texture.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

}  // namespace

Rgba Rgba::Hex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Short forms such as "#fff" are not accepted and give transparent black.
  if (text.size() != 6 && text.size() != 8) return {};
  // Alpha starts at 255 for six-digit texts; "#ff8000" becomes 255, 128, 0, 255.
  std::uint8_t v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return {};
    v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return {v[0], v[1], v[2], v[3]};
}

Rgba Rgba::FromFloat(glm::vec4 c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

glm::vec4 Rgba::ToFloat() const { return glm::vec4(r, g, b, a) / 255.0f; }

Rgba Rgba::Shade(float amount) const {
  amount = std::clamp(amount, -1.0f, 1.0f);
  // The target carries this pixel's own alpha, so Mix leaves alpha unchanged.
  const Rgba target = amount > 0 ? Rgba{255, 255, 255, a} : Rgba{0, 0, 0, a};
  return Mix(*this, target, std::abs(amount));
}

Rgba Rgba::Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    // The difference is taken in float so that it can be negative: 200 towards 100 at t = 0.25
    // gives 175.
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Negative sizes become 0. The pixel count uses the clamped members, which works because they are
// declared before pixels_.
Bitmap::Bitmap(int width, int height, Rgba fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Bitmap Bitmap::FromAscii(const std::vector<std::string_view>& rows, const Palette& palette) {
  int w = 0;
  for (auto row : rows) w = std::max(w, static_cast<int>(row.size()));
  // The canvas starts transparent, so short rows leave their right end clear.
  Bitmap out(w, static_cast<int>(rows.size()));
  out.Paint(0, 0, rows, palette);
  return out;
}

std::optional<Bitmap> Bitmap::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    log::Error("Cannot load image '{}': {}", path, IMG_GetError());
    return std::nullopt;
  }
  // RGBA32 means the byte order r, g, b, a on every platform, which matches Rgba in memory. The
  // loaded surface is no longer needed after this, whether or not the conversion worked.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::Error("Cannot convert image '{}': {}", path, SDL_GetError());
    return std::nullopt;
  }
  Bitmap out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may include padding beyond width * 4, while
    // pixels_ has none.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy_n(row, static_cast<std::size_t>(rgba->w) * 4,
                reinterpret_cast<std::uint8_t*>(&out.pixels_[static_cast<std::size_t>(y) * out.width_]));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

bool Bitmap::SavePng(const std::string& path) const {
  if (empty()) {
    log::Error("Cannot save an empty image to '{}'", path);
    return false;
  }
  // The surface borrows pixels_ instead of copying it, so the buffer must outlive it and freeing
  // the surface leaves the pixels alone. The cast is only there because SDL takes a mutable
  // pointer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels_.data()), width_, height_, 32,
                                                      width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::Error("Cannot save image to '{}': {}", path, SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) log::Error("Cannot write PNG '{}': {}", path, IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

Rgba Bitmap::At(int x, int y) const {
  return Contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : Rgba{};
}

void Bitmap::Set(int x, int y, Rgba c) {
  if (Contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Bitmap::Blend(int x, int y, Rgba c) {
  if (Contains(x, y)) {
    Rgba& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    p = Over(p, c);
  }
}

// Replaces instead of blending, so a transparent colour clears the image.
void Bitmap::Fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Bitmap::FillRect(int x, int y, int w, int h, Rgba c) {
  // Cutting to the image first means parts outside cost no loop steps; a zero or negative size
  // paints nothing.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) Blend(xx, yy, c);
}

void Bitmap::StrokeRect(int x, int y, int w, int h, Rgba c) {
  if (w <= 0 || h <= 0) return;
  // The sides skip the rows already drawn, so no corner is blended twice. A 4 by 3 frame paints 4
  // + 4 + 1 + 1 = 10 pixels, each once.
  FillRect(x, y, w, 1, c);
  if (h > 1) FillRect(x, y + h - 1, w, 1, c);
  if (h > 2) {
    FillRect(x, y + 1, 1, h - 2, c);
    if (w > 1) FillRect(x + w - 1, y + 1, 1, h - 2, c);
  }
}

void Bitmap::Line(int x0, int y0, int x1, int y1, Rgba c) {
  // Bresenham: every pixel once, so translucent lines have no darker knots.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // The error term decides which axis steps next, and both may step in one pass. From (0, 0) to
  // (2, 1) it starts at 1 and paints (0, 0), (1, 1), (2, 1).
  int err = dx + dy;
  for (;;) {
    Blend(x0, y0, c);
    // Tested after painting, so a line whose ends coincide still paints one pixel.
    if (x0 == x1 && y0 == y1) break;
    // Kept aside because both tests need the error from before this step.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Bitmap::FillCircle(int cx, int cy, int radius, Rgba c) { FillEllipse(cx, cy, radius, radius, c); }

void Bitmap::FillEllipse(int cx, int cy, int rx, int ry, Rgba c) {
  // Radius 0 still paints the centre pixel; radius 1 fills a 3 by 3 block, and radius 2 a 5 by 5
  // block without its corners.
  if (rx < 0 || ry < 0) return;
  // Pixel centres inside the ellipse grown by half a pixel: round, symmetric pixel-art discs.
  const float ex = rx + 0.5f, ey = ry + 0.5f;
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if ((x * x) / (ex * ex) + (y * y) / (ey * ey) <= 1.0f) Blend(cx + x, cy + y, c);
}

void Bitmap::GradientRect(int x, int y, int w, int h, Rgba top, Rgba bottom) {
  for (int row = 0; row < h; ++row) {
    // Dividing by h - 1 lets the last row reach `bottom` exactly; a single row would divide by
    // zero, so it takes `top`.
    const float t = h > 1 ? static_cast<float>(row) / (h - 1) : 0.0f;
    FillRect(x, y + row, w, 1, Rgba::Mix(top, bottom, t));
  }
}

void Bitmap::Paint(int x, int y, const std::vector<std::string_view>& rows, const Palette& palette) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t col = 0; col < rows[r].size(); ++col) {
      // Unmapped characters are skipped; mapped ones blend, so a translucent palette colour lets
      // the old pixel show through.
      auto it = palette.find(rows[r][col]);
      if (it != palette.end()) Blend(x + static_cast<int>(col), y + static_cast<int>(r), it->second);
    }
}

void Bitmap::Blit(const Bitmap& src, int x, int y) {
  for (int yy = 0; yy < src.height_; ++yy)
    for (int xx = 0; xx < src.width_; ++xx) Blend(x + xx, y + yy, src.At(xx, yy));
}

void Bitmap::Outline(Rgba c, bool grow) {
  if (grow) {
    // The art moves one pixel right and down, so positions measured in the old image need + 1
    // afterwards.
    Bitmap bigger(width_ + 2, height_ + 2);
    bigger.Blit(*this, 1, 1);
    *this = std::move(bigger);
  }
  // Neighbours are judged on this copy; otherwise fresh outline pixels would count as art and the
  // outline would spread across the image.
  const Bitmap before = *this;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (before.At(x, y).a != 0) continue;
      if (before.At(x - 1, y).a || before.At(x + 1, y).a || before.At(x, y - 1).a || before.At(x, y + 1).a)
        Set(x, y, c);
    }
}

void Bitmap::Speckle(std::uint32_t seed, float amount) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgba& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
      if (p.a == 0) continue;
      // The noise depends only on seed and position, and pixels get distinct inputs as long as the
      // image is at most 7919 wide.
      const std::uint32_t h = Hash(seed * 0x9E3779B9U + static_cast<std::uint32_t>(y * 7919 + x));
      // The low 16 bits map to -1..1: 0 gives -1 and 65535 gives 1.
      const float t = (static_cast<float>(h & 0xFFFF) / 65535.0f) * 2.0f - 1.0f;
      p = p.Shade(t * amount);
    }
}

void Bitmap::TopLight(float amount) {
  const Bitmap before = *this;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba p = before.At(x, y);
      if (p.a == 0) continue;
      // The top row counts as having a transparent neighbour above. A pixel open both above and
      // below is only lightened, since this test comes first.
      if (before.At(x, y - 1).a == 0)
        Set(x, y, p.Shade(amount));
      else if (before.At(x, y + 1).a == 0)
        Set(x, y, p.Shade(-amount));
    }
}

Bitmap Bitmap::FlippedX() const {
  Bitmap out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
  return out;
}

Bitmap Bitmap::Rotated(float degrees, glm::vec2 pivot) const {
  Bitmap out(width_, height_);
  const float a = degrees * 0.01745329f, c = std::cos(a), s = std::sin(a);
  // Each target pixel looks up where it came from (nearest pixel), so no holes open in the art. Degrees turn
  // counter-clockwise as seen, with rows counted downwards.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Measured from pixel centres. On a 4 by 4 image turned 90 degrees about (2, 2), target (0,
      // 0) has offset (-1.5, -1.5) and looks up (3.5, 0.5), the top-right pixel.
      const float dx = static_cast<float>(x) + 0.5f - pivot.x, dy = static_cast<float>(y) + 0.5f - pivot.y;
      const float sx = c * dx - s * dy + pivot.x, sy = s * dx + c * dy + pivot.y;
      // floor sends -0.5 to -1, outside the image and so transparent; a plain cast would give 0
      // and smear the edge.
      out.Set(x, y, At(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return out;
}

Bitmap Bitmap::Crop(int x, int y, int w, int h) const {
  // Both corners are clamped, so Crop(-2, 0, 5, 4) keeps only columns 0 to 2. A negative size ends
  // as an empty image.
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
  Bitmap out(x1 - x0, y1 - y0);
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) out.Set(xx - x0, yy - y0, At(xx, yy));
  return out;
}

void Bitmap::Multiply(Rgba c) {
  // 255 leaves a channel unchanged; other results round down, as 200 * 128 / 255 gives 100. Alpha
  // is scaled too, so a translucent tint thins the image.
  for (Rgba& p : pixels_)
    p = {static_cast<std::uint8_t>(p.r * c.r / 255), static_cast<std::uint8_t>(p.g * c.g / 255),
         static_cast<std::uint8_t>(p.b * c.b / 255), static_cast<std::uint8_t>(p.a * c.a / 255)};
}

}  // namespace engine
