#include "content/art/weapon_art.h"

#include <cmath>
#include <string>

#include "content/art/training_art.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {

using engine::Bitmap;
using engine::Rgba;

const Rgba kInk = Rgba::Hex("#0c0c14").WithAlpha(200);

void Make(const std::string& name, Bitmap b, glm::vec2 pivot = {0.5f, 0.5f}) {
  engine::MakeSprite(name, std::move(b), pivot);
}
void Frames(const std::string& prefix, int count, Bitmap (*paint)(int frame), glm::vec2 pivot = {0.5f, 0.5f}) {
  for (int f = 0; f < count; ++f) Make(prefix + std::to_string(f), paint(f), pivot);
}
std::uint8_t Fade(int frame, int count) {
  return static_cast<std::uint8_t>(250 - 170 * frame / std::max(count - 1, 1));
}

// --- the weapons, pointing right, grip at the left ---------------------------------------------------------------

Bitmap Spear() {
  Bitmap b(32, 7);
  b.Line(1, 3, 24, 3, Rgba::Hex("#8a5a2e"));
  b.Line(1, 4, 24, 4, Rgba::Hex("#5e3a1a"));
  for (int i = 0; i < 6; ++i) b.Line(24 + i, 3 - (5 - i) / 2, 24 + i, 3 + (5 - i) / 2 + 1, Rgba::Hex("#dfe6f0"));
  b.Line(25, 3, 30, 3, Rgba::Hex("#ffffff"));
  b.FillRect(22, 2, 2, 4, Rgba::Hex("#c83a3a"));  // the red tassel
  b.Outline(kInk);
  return b;
}

Bitmap Hammer() {
  Bitmap b(22, 13);
  b.FillRect(1, 5, 13, 3, Rgba::Hex("#7a5230"));
  b.Line(1, 7, 13, 7, Rgba::Hex("#4e3218"));
  b.FillRect(13, 1, 8, 11, Rgba::Hex("#6c7482"));
  b.FillRect(14, 2, 6, 9, Rgba::Hex("#9aa4b4"));
  b.Line(14, 2, 19, 2, Rgba::Hex("#d8e0ea"));
  b.FillRect(16, 5, 2, 3, Rgba::Hex("#e0b040"));  // a rune on the head
  b.Outline(kInk);
  return b;
}

Bitmap Dagger(bool up) {
  Bitmap b(14, 5);
  b.FillRect(1, 1, 4, 3, Rgba::Hex("#3a2a4a"));
  b.Line(5, 0, 5, 4, Rgba::Hex("#c8a040"));
  b.Line(6, 2, 12, 2, Rgba::Hex("#f0f6ff"));
  b.Line(6, 1, 11, 1, Rgba::Hex("#b0bccc"));
  b.Line(6, 3, 11, 3, Rgba::Hex("#8894a8"));
  b.Set(13, 2, Rgba::Hex("#ffffff"));
  b.Outline(kInk);
  if (!up) return b;
  // The same dagger pointing up, for the dash, where the aim turns it a quarter back.
  Bitmap r(b.height(), b.width());
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) r.Set(y, b.width() - 1 - x, b.At(x, y));
  return r;
}

Bitmap Staff() {
  Bitmap b(28, 9);
  b.Line(1, 4, 20, 4, Rgba::Hex("#6a4a8a"));
  b.Line(1, 5, 20, 5, Rgba::Hex("#44305c"));
  b.FillCircle(23, 4, 3, Rgba::Hex("#3a8cff"));
  b.FillCircle(23, 4, 2, Rgba::Hex("#9ad8ff"));
  b.Set(22, 3, Rgba::Hex("#ffffff"));
  b.Line(19, 1, 21, 3, Rgba::Hex("#c8a040"));
  b.Line(19, 7, 21, 5, Rgba::Hex("#c8a040"));
  b.Outline(kInk);
  return b;
}

// --- trails on "Base" -------------------------------------------------------------------------------------------

// A swept arc in front of the wielder, growing over `count` frames; `turn` flips the sweep.
Bitmap Sweep(int size, float inner, float outer, float from, float to, int frame, int count, Rgba core, Rgba edge) {
  Bitmap b(size, size);
  const float reach = static_cast<float>(frame + 1) / static_cast<float>(count);
  const float end = from + (to - from) * reach;
  const auto a = Fade(frame == count - 1 ? 1 : 0, 2);
  PaintArc(b, size / 2.0f, size / 2.0f, inner, outer, std::min(from, end), std::max(from, end), edge.WithAlpha(a / 2),
           core.WithAlpha(a));
  return b;
}

Bitmap SpearThrust(int frame) {
  Bitmap b(40, 9);
  const int length = 14 + frame * 10;
  const Rgba streak = Rgba::Hex("#fff2c0").WithAlpha(Fade(frame, 3));
  b.Line(40 - length, 4, 39, 4, streak);
  b.Line(40 - length + 6, 2, 37, 2, streak.WithAlpha(streak.a / 2));
  b.Line(40 - length + 6, 6, 37, 6, streak.WithAlpha(streak.a / 2));
  return b;
}
Bitmap HammerSweep(int frame) {
  return Sweep(48, 12, 22, 110, -60, frame, 3, Rgba::Hex("#ffe8a0"), Rgba::Hex("#ff8a20"));
}
Bitmap HammerCharge(int frame) {
  Bitmap b(24, 24);
  const float r = 6.0f + 3.0f * static_cast<float>(frame);
  PaintArc(b, 12, 12, r - 2, r, -180, 180, Rgba::Hex("#ffd060").WithAlpha(220), Rgba::Hex("#ff7020").WithAlpha(120));
  return b;
}
Bitmap HammerQuake(int frame) {
  Bitmap b(48, 16);
  const Rgba dust = Rgba::Hex("#d8c8a0").WithAlpha(Fade(frame, 3));
  b.FillEllipse(30, 12, 8 + frame * 5, 2 + frame, dust);
  for (int i = 0; i < 5; ++i) b.Set(20 + i * 5 + frame, 8 - (i % 2) * 2 - frame, Rgba::Hex("#8a7a60"));
  return b;
}
Bitmap DaggerSlice(int frame) {
  return Sweep(26, 6, 11, 70, -70, frame, 3, Rgba::Hex("#e8e0ff"), Rgba::Hex("#9a60ff"));
}
Bitmap StaffSwing(int frame) {
  Bitmap b = Sweep(36, 9, 15, 80, -70, frame, 3, Rgba::Hex("#c8f0ff"), Rgba::Hex("#3a8cff"));
  for (int i = 0; i <= frame; ++i) b.Set(26 - i * 3, 8 + i * 6, Rgba::Hex("#ffffff"));
  return b;
}

// --- skill effects ----------------------------------------------------------------------------------------------

Bitmap Ring(int size, float r, float width, Rgba core, Rgba edge) {
  Bitmap b(size, size);
  PaintArc(b, size / 2.0f, size / 2.0f, r - width, r, -180, 180, core, edge);
  return b;
}
Bitmap Charge(int frame) {
  Bitmap b = Ring(32, 14.0f - 3.5f * static_cast<float>(frame), 2.5f, Rgba::Hex("#b8f0ff").WithAlpha(230),
                  Rgba::Hex("#4aa8ff").WithAlpha(140));
  b.FillCircle(16, 16, 2 + frame, Rgba::Hex("#e8fbff").WithAlpha(220));
  return b;
}
Bitmap Blood(int frame) {
  Bitmap b(32, 32);
  for (int i = 0; i < 3; ++i) {
    const float from = static_cast<float>(frame * 40 + i * 120);
    PaintArc(b, 16, 16, 9, 13, from, from + 70, Rgba::Hex("#ff5060").WithAlpha(230),
             Rgba::Hex("#801020").WithAlpha(160));
  }
  b.FillCircle(16, 16, 3, Rgba::Hex("#ff8090").WithAlpha(200));
  return b;
}
Bitmap Weak(int frame) {
  Bitmap b(32, 32);
  const Rgba gold = Rgba::Hex("#fff080").WithAlpha(Fade(frame, 4));
  const int r = 4 + frame * 3;
  b.Line(16 - r, 16, 16 + r, 16, gold);
  b.Line(16, 16 - r, 16, 16 + r, gold);
  b.Line(16 - r / 2, 16 - r / 2, 16 + r / 2, 16 + r / 2, gold);
  b.Line(16 - r / 2, 16 + r / 2, 16 + r / 2, 16 - r / 2, gold);
  b.FillCircle(16, 16, 2, Rgba::Hex("#ffffff"));
  return b;
}
Bitmap Dash(int frame) {
  Bitmap b(40, 24);
  const Rgba line = Rgba::Hex("#d8d0ff").WithAlpha(Fade(frame, 4));
  for (int i = 0; i < 5; ++i) {
    const int y = 3 + i * 4, len = 10 + ((i * 7 + frame * 5) % 14);
    b.Line(2 + frame * 3, y, 2 + frame * 3 + len, y, line);
  }
  return b;
}
Bitmap Cast(int frame) {
  Bitmap b = Ring(32, 6.0f + 3.0f * static_cast<float>(frame), 2.0f, Rgba::Hex("#d0e8ff").WithAlpha(230),
                  Rgba::Hex("#6a4aff").WithAlpha(140));
  for (int i = 0; i < 4; ++i) {
    const double a = (i * 90 + frame * 25) * 3.14159265 / 180.0;
    b.Set(16 + static_cast<int>(std::lround(12 * std::cos(a))), 16 + static_cast<int>(std::lround(12 * std::sin(a))),
          Rgba::Hex("#ffffff"));
  }
  return b;
}

// --- projectiles ------------------------------------------------------------------------------------------------

Bitmap Wave(int frame) {
  Bitmap b(16, 24);
  PaintArc(b, 2, 12, 8, 12 + frame, -70, 70, Rgba::Hex("#4aa8ff").WithAlpha(180), Rgba::Hex("#e8fbff").WithAlpha(250));
  return b;
}
Bitmap Bolt(int frame) {
  Bitmap b(24, 12);
  const Rgba core = Rgba::Hex("#ffffff"), glow = Rgba::Hex("#7ab8ff").WithAlpha(200);
  const int zig[] = {6, 3, 8, 4, 7, 5};
  for (int i = 0; i + 1 < 6; ++i) {
    const int y0 = (zig[i] + frame) % 9 + 1, y1 = (zig[i + 1] + frame) % 9 + 1;
    b.Line(i * 4, y0, i * 4 + 4, y1, glow);
    b.Line(i * 4, y0 - 1, i * 4 + 4, y1 - 1, core);
  }
  b.FillCircle(21, 5, 2, core);
  return b;
}
Bitmap Burst(int frame) {
  Bitmap b = Ring(24, 4.0f + 3.5f * static_cast<float>(frame), 2.0f, Rgba::Hex("#ffffff").WithAlpha(Fade(frame, 3)),
                  Rgba::Hex("#7ab8ff").WithAlpha(Fade(frame, 3) / 2));
  return b;
}

Bitmap AimArrow() {
  Bitmap b(16, 7);
  const Rgba c = Rgba::Hex("#ffe08a").WithAlpha(200);
  for (int x = 0; x < 10; x += 3) b.Set(x, 3, c), b.Set(x + 1, 3, c);
  for (int i = 0; i < 4; ++i) b.Line(11 + i, i, 11 + i, 6 - i, c);
  return b;
}

}  // namespace

void EnsureWeaponSetArt() {
  static bool done = false;
  if (done) return;
  done = true;
  EnsureSwordSprites();
  Make("wpn_rest", Bitmap(1, 1));
  const glm::vec2 grip{0.1f, 0.5f};
  Make("wpn_spear", Spear(), {0.3f, 0.5f});
  Make("wpn_hammer", Hammer(), {0.05f, 0.5f});
  Make("wpn_dagger", Dagger(false), grip);
  Make("wpn_dagger_up", Dagger(true), {0.5f, 0.1f});
  Make("wpn_staff", Staff(), {0.3f, 0.5f});
  // Trails start at the wielder's side of their picture, so they sweep out in front.
  Frames("trail_spear_", 3, SpearThrust, {0.05f, 0.5f});
  Frames("trail_hammer_", 3, HammerSweep, {0.3f, 0.45f});
  Frames("trail_hammer_charge_", 2, HammerCharge);
  Frames("trail_hammer_quake_", 3, HammerQuake, {0.2f, 0.7f});
  Frames("trail_dagger_", 3, DaggerSlice, {0.2f, 0.5f});
  Frames("trail_staff_", 3, StaffSwing, {0.25f, 0.5f});
  Frames("fx_charge_", 3, Charge);
  Frames("fx_blood_", 4, Blood);
  Frames("fx_weak_", 4, Weak);
  Frames("fx_dash_", 4, Dash, {0.9f, 0.5f});
  Frames("fx_cast_", 4, Cast);
  Frames("shot_wave_", 2, Wave, {0.2f, 0.5f});
  Frames("shot_bolt_", 2, Bolt, {0.6f, 0.5f});
  Frames("fx_burst_", 3, Burst);
  Make("aim_arrow", AimArrow(), {-0.3f, 0.5f});
}
