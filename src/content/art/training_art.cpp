#include "content/art/training_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {

using engine::Bitmap;
using engine::Palette;
using engine::Rgba;

const Palette& KnightPalette() {
  static const Palette p = {
      {'o', Rgba::Hex("#1b1b2a")}, {'h', Rgba::Hex("#8d97ad")}, {'H', Rgba::Hex("#d4dcec")},
      {'s', Rgba::Hex("#f0c8a0")}, {'e', Rgba::Hex("#1e1e28")}, {'c', Rgba::Hex("#3a5fc8")},
      {'C', Rgba::Hex("#26408a")}, {'b', Rgba::Hex("#6b4a2a")}, {'g', Rgba::Hex("#e8c050")},
      {'l', Rgba::Hex("#3b3b4e")}, {'f', Rgba::Hex("#2a1e16")}, {'r', Rgba::Hex("#c83a3a")},
  };
  return p;
}

// The knight facing right: head and body, then one of several leg poses.
const std::vector<std::string_view> kHead = {
    "     oooooo     ",  //
    "    ohHHHHhor   ",  //
    "    ohhhhhhhor  ",  //
    "    ohhssssesor ",  //
    "    ohsssssso   ",  //
    "     ossssso    ",  //
};
const std::vector<std::string_view> kBody = {
    "    occCcgcoo   ",  //
    "   occcCcccco   ",  //
    "   ocscCcccsso  ",  //
    "   ocscbbbbsso  ",  //
    "    occcCccco   ",  //
};
const std::vector<std::string_view> kBodyStrike = {
    "    occCcgcoo   ",  //
    "   occcCccccsso ",  //
    "   ocscCccccsso ",  //
    "   ocscbbbbbo   ",  //
    "    occcCccco   ",  //
};
const std::vector<std::vector<std::string_view>> kLegs = {
    {"     oll oll    ", "     oll oll    ", "     off off    "},  // standing
    {"    oll   oll   ", "   oll     ol   ", "   off     off  "},  // stride
    {"     oll oll    ", "     ollooll    ", "     offooff    "},  // passing
    {"      olloll    ", "     oll  oll   ", "    off    off  "},  // other stride
    {"    oll  oll    ", "   off    off   ", "                "},  // crouched hop
};

Bitmap Knight(const std::vector<std::string_view>& body, const std::vector<std::string_view>& legs, int bob) {
  Bitmap b(16, 16);
  b.Paint(0, bob, kHead, KnightPalette());
  b.Paint(0, 6 + bob, body, KnightPalette());
  b.Paint(0, 11, legs, KnightPalette());
  b.Outline(Rgba::Hex("#0c0c14").WithAlpha(160), true);
  return b;
}

void Register(const std::string& name, Bitmap image, glm::vec2 pivot = {0.5f, 0.5f}) {
  engine::MakeSprite(name, std::move(image), pivot);
}

void Blade(Bitmap& b, int x0, int y0, int x1, int y1) {
  b.Line(x0, y0, x1, y1, Rgba::Hex("#e6eef8"));
  b.Line(x0 + 1, y0, x1 + 1, y1, Rgba::Hex("#9aa8bc"));
  b.FillRect(x0 - 1, y0 - 1, 3, 3, Rgba::Hex("#c8a040"));
}

}  // namespace

void PaintArc(Bitmap& b, float cx, float cy, float inner, float outer, float from, float to, Rgba core, Rgba edge) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = cy - (static_cast<float>(y) + 0.5f);
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r < inner || r > outer) continue;
      float a = std::atan2(dy, dx) * 57.29578f;
      if (a < from) a += 360.0f;
      if (a > to) continue;
      const float t = (r - inner) / std::max(outer - inner, 0.001f);
      b.Blend(x, y, Rgba::Mix(core, edge, t));
    }
}

void EnsurePlayerSprites() {
  static bool done = false;
  if (done) return;
  done = true;
  const glm::vec2 feet{0.5f, 0.2f};
  Register("player_idle_0", Knight(kBody, kLegs[0], 0), feet);
  Register("player_idle_1", Knight(kBody, kLegs[0], 1), feet);
  for (int i = 0; i < 4; ++i) Register("player_run_" + std::to_string(i), Knight(kBody, kLegs[i], i % 2), feet);
  Register("player_backjump_0", Knight(kBody, kLegs[4], 1), feet);
  Register("player_backjump_1", Knight(kBody, kLegs[3], 0), feet);
  Register("player_attack_0", Knight(kBodyStrike, kLegs[1], 0), feet);
  Register("player_attack_1", Knight(kBodyStrike, kLegs[0], 0), feet);
  // The knight topples backwards and lies on the ground.
  const Bitmap standing = Knight(kBody, kLegs[0], 0);
  const float angles[] = {35.0f, 70.0f, 90.0f};
  for (int i = 0; i < 3; ++i) {
    Bitmap b(standing.width(), standing.height());
    b.Blit(standing.Rotated(angles[i], {standing.width() * 0.5f, standing.height() * 0.5f}), 0, 1 + i);
    b.Multiply(Rgba(225, 215, 215));
    Register("player_death_" + std::to_string(i), b, feet);
  }
}

void EnsureSwordSprites() {
  static bool done = false;
  if (done) return;
  done = true;
  Register("sword_none", Bitmap(1, 1));
  const Rgba white = Rgba::Hex("#f4fbff").WithAlpha(245), blue = Rgba::Hex("#3c8cff").WithAlpha(210);
  const Rgba gold = Rgba::Hex("#fff0b0").WithAlpha(245), orange = Rgba::Hex("#ff7a20").WithAlpha(210);
  // Pivot on the wielder's side of each image, so the slash sweeps out in front.
  for (int attack = 0; attack < 3; ++attack) {
    const bool big = attack == 2;
    const int size = big ? 40 : 32;
    const float c = static_cast<float>(size) / 2.0f;
    const float outer = big ? 19.0f : 15.0f, inner = big ? 10.0f : 8.0f;
    // Opposite sweeps for the first two, an overhead smash for the third.
    const float startA = attack == 1 ? -80.0f : 80.0f, endA = attack == 1 ? 80.0f : -80.0f;
    const Rgba core = big ? gold : white, edge = big ? orange : blue;
    const std::string prefix = "sword_slash_" + std::to_string(attack) + "_";
    Bitmap windup(size, size);
    const float wa = startA * 0.0174533f;
    Blade(windup, static_cast<int>(c), static_cast<int>(c), static_cast<int>(c + std::cos(wa) * outer * 0.8f),
          static_cast<int>(c - std::sin(wa) * outer * 0.8f));
    Register(prefix + "0", windup, {0.25f, 0.5f});
    for (int f = 1; f <= 3; ++f) {
      Bitmap b(size, size);
      const float lo = std::min(startA, endA), hi = std::max(startA, endA);
      const float reach = f == 1 ? 0.45f : 1.0f;
      const float from = startA < endA ? lo : hi - (hi - lo) * reach, to = startA < endA ? lo + (hi - lo) * reach : hi;
      const float fade = f == 3 ? 0.5f : 1.0f;
      // Coloured towards the wielder, brightest at the cutting rim.
      PaintArc(b, c, c, inner + (f == 3 ? 3.0f : 0.0f), outer, from, to,
               edge.WithAlpha(static_cast<std::uint8_t>(edge.a * fade)),
               core.WithAlpha(static_cast<std::uint8_t>(core.a * fade)));
      const float ba = (f == 1 ? (startA + endA) / 2.0f : endA) * 0.0174533f;
      if (f < 3)
        Blade(b, static_cast<int>(c), static_cast<int>(c), static_cast<int>(c + std::cos(ba) * outer),
              static_cast<int>(c - std::sin(ba) * outer));
      Register(prefix + std::to_string(f), b, {0.25f, 0.5f});
    }
  }
}

void EnsureDummySprites() {
  static bool done = false;
  if (done) return;
  done = true;
  const Palette p = {{'o', Rgba::Hex("#2a1a10")}, {'w', Rgba::Hex("#9a6a3a")}, {'W', Rgba::Hex("#c08a50")},
                     {'y', Rgba::Hex("#e0c060")}, {'Y', Rgba::Hex("#f4dc8a")}, {'r', Rgba::Hex("#c83a3a")},
                     {'R', Rgba::Hex("#f4f0e8")}, {'d', Rgba::Hex("#5a3a20")}};
  const std::vector<std::string_view> dummy = {
      "     oooooo     ",  //
      "    oyYYYYyo    ",  //
      "   oyYyyyyYyo   ",  //
      "   oyyyyyyyyo   ",  //
      "    oyyyyyyo    ",  //
      "      owWo      ",  //
      " oooooowWoooooo ",  //
      " oyYYYywWyYYYyo ",  //
      " oooooowWoooooo ",  //
      "    oyoRRRoyo   ",  //
      "    oyoRrRoyo   ",  //
      "    oyoRRRoyo   ",  //
      "    oyyyyyyyo   ",  //
      "     ooowWooo   ",  //
      "       owWo     ",  //
      "       owWo     ",  //
      "       owWo     ",  //
      "    oooowWoooo  ",  //
      "    odddddddo   ",  //
      "    ooooooooo   ",  //
  };
  Bitmap b = Bitmap::FromAscii(dummy, p);
  b.Outline(Rgba::Hex("#0c0c14").WithAlpha(140), true);
  Register("training_dummy", b, {0.5f, 0.15f});
}

void EnsureTrainingGroundSprites() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int v = 0; v < 4; ++v) {
    Bitmap grass(16, 16, Rgba::Hex(v % 2 ? "#4f7f3a" : "#548a3e"));
    grass.Speckle(11u + static_cast<std::uint32_t>(v), 0.12f);
    for (int i = 0; i < 5; ++i) {
      const int x = (i * 7 + v * 5) % 15, y = (i * 11 + v * 3) % 15;
      grass.Set(x, y, Rgba::Hex("#6fa84e"));
      grass.Set(x, y + 1, Rgba::Hex("#3d6a2c"));
    }
    Register(v == 0 ? "training_grass" : "training_grass_" + std::to_string(v), grass);
  }
  Bitmap sand(16, 16, Rgba::Hex("#c8ad7a"));
  sand.Speckle(5u, 0.10f);
  Register("training_sand", sand);
  Bitmap fence(16, 16, Rgba(0, 0, 0, 0));
  fence.FillRect(0, 3, 16, 3, Rgba::Hex("#8a5a2e"));
  fence.FillRect(0, 10, 16, 3, Rgba::Hex("#8a5a2e"));
  fence.FillRect(2, 0, 3, 16, Rgba::Hex("#6a4020"));
  fence.FillRect(11, 0, 3, 16, Rgba::Hex("#6a4020"));
  fence.Outline(Rgba::Hex("#2a1a10"));
  Register("training_fence", fence);
}
