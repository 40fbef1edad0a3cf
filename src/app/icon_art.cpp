#include "app/icon_art.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

using engine::Bitmap;
using engine::Rgba;

const Rgba kInk = Rgba::Hex("#0c0c14");

// Whether pixel (x, y) of a side x side square lies inside its corners rounded by `radius`.
bool InsideRounded(int x, int y, int side, int radius) {
  const auto far = [&](int v) { return v < radius ? radius - v : v >= side - radius ? v - (side - radius - 1) : 0; };
  const int dx = far(x), dy = far(y);
  return dx * dx + dy * dy <= radius * radius;
}

// The dungeon's stone, lit from a torch above the middle.
Bitmap Stone() {
  Bitmap b(kIconGrid, kIconGrid);
  b.GradientRect(0, 0, kIconGrid, kIconGrid, Rgba::Hex("#3e3358"), Rgba::Hex("#161222"));
  for (const int row : {21, 26}) b.Line(2, row, kIconGrid - 3, row, Rgba::Hex("#0e0b16").WithAlpha(150));
  for (const auto& [x, y0, y1] : {std::array{9, 22, 25}, std::array{20, 22, 25}, std::array{14, 27, 29},
                                  std::array{25, 27, 29}, std::array{5, 27, 29}})
    b.Line(x, y0, x, y1, Rgba::Hex("#0e0b16").WithAlpha(150));
  for (const auto& [radius, alpha] : {std::pair{13, 28}, std::pair{10, 36}, std::pair{7, 44}, std::pair{4, 52}})
    b.FillCircle(16, 13, radius, Rgba::Hex("#ff9a3a").WithAlpha(static_cast<std::uint8_t>(alpha)));
  // Rounded corners with a rim of ink, as the game's sprites have.
  const auto inside = [](int x, int y) {
    return x >= 0 && y >= 0 && x < kIconGrid && y < kIconGrid && InsideRounded(x, y, kIconGrid, 6);
  };
  for (int y = 0; y < kIconGrid; ++y)
    for (int x = 0; x < kIconGrid; ++x) {
      if (!inside(x, y))
        b.Set(x, y, Rgba{});
      else if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1))
        b.Set(x, y, kInk);
    }
  return b;
}

// The sword, point up and to the right, with the game's steel, gold guard and red pommel.
Bitmap Sword() {
  Bitmap b(kIconGrid, kIconGrid);
  b.Line(12, 20, 25, 7, Rgba::Hex("#f0f6ff"));
  b.Line(12, 19, 24, 7, Rgba::Hex("#dfe6f0"));
  b.Line(13, 20, 25, 8, Rgba::Hex("#8894a8"));
  b.Set(26, 6, Rgba::Hex("#ffffff"));
  b.Line(8, 19, 13, 24, Rgba::Hex("#c8a040"));
  b.Line(9, 19, 13, 23, Rgba::Hex("#e8c860"));
  b.Line(10, 22, 7, 25, Rgba::Hex("#5e3a1a"));
  b.Line(10, 23, 7, 26, Rgba::Hex("#3a2410"));
  b.FillCircle(6, 26, 1, Rgba::Hex("#c83a3a"));
  b.Outline(kInk);
  return b;
}

Bitmap Grid() {
  Bitmap icon = Stone();
  icon.Blit(Sword(), 0, 0);
  return icon;
}

Bitmap Enlarged(const Bitmap& src, int factor) {
  Bitmap out(src.width() * factor, src.height() * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.Set(x, y, src.At(x / factor, y / factor));
  return out;
}

// Each pixel the mean of a factor x factor block, weighted by alpha so that clear pixels lend no colour.
Bitmap Reduced(const Bitmap& src, int factor) {
  Bitmap out(src.width() / factor, src.height() / factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      long r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx) {
          const Rgba p = src.At(x * factor + sx, y * factor + sy);
          r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
        }
      const auto channel = [a](long sum) { return static_cast<std::uint8_t>(a == 0 ? 0 : (sum + a / 2) / a); };
      const long n = static_cast<long>(factor) * factor;
      out.Set(x, y, {channel(r), channel(g), channel(b), static_cast<std::uint8_t>((a + n / 2) / n)});
    }
  return out;
}

}  // namespace

Bitmap PaintIcon(int size) {
  if (size < 1) return {};
  int factor = 1;
  while ((kIconGrid * factor) % size != 0) ++factor;
  const Bitmap enlarged = Enlarged(Grid(), factor);
  const int reduce = kIconGrid * factor / size;
  return reduce == 1 ? enlarged : Reduced(enlarged, reduce);
}
