/*
 * Paints the dungeon's props pixel by pixel and registers them as named sprites. One function per
 * prop returns a finished bitmap, and EnsurePropArt runs them all on its first call. The functions
 * share only the outline colour, so one prop can be redrawn without touching the others. Within a
 * function the order of calls matters, since later shapes cover earlier ones.
 */
#include "content/art/prop_art.h"

#include <cmath>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {
using engine::Bitmap;
using engine::Rgba;

const Rgba kOutline(30, 22, 18);

Bitmap Crate() {
  Bitmap b(16, 16);
  const Rgba wood(156, 104, 58), dark(112, 72, 40), light(190, 140, 86);
  b.FillRect(1, 2, 14, 13, wood);
  b.StrokeRect(1, 2, 14, 13, dark);
  b.StrokeRect(2, 3, 12, 11, dark);
  b.Line(3, 4, 12, 12, dark);
  b.Line(3, 12, 12, 4, dark);
  b.Line(2, 3, 13, 3, light);
  b.Speckle(11, 0.08f);
  // Comes after the speckle, so the grain cannot touch the rim. The barrel and the table keep the
  // same order.
  b.Outline(kOutline);
  return b;
}

Bitmap Barrel() {
  Bitmap b(16, 16);
  const Rgba wood(142, 92, 52), band(88, 92, 100), light(182, 128, 80);
  b.FillEllipse(8, 8, 6, 7, wood);
  b.FillRect(3, 4, 10, 1, band);
  b.FillRect(3, 11, 10, 1, band);
  // Drawn after the hoops so the highlight runs across wood and iron alike.
  b.Line(6, 2, 6, 14, light);
  b.FillEllipse(8, 2, 4, 1, wood.Shade(0.15f));
  b.Speckle(23, 0.06f);
  b.Outline(kOutline);
  return b;
}

Bitmap Table() {
  Bitmap b(32, 16);
  const Rgba top(164, 118, 70), edge(118, 80, 44), leg(96, 62, 34);
  // The legs start at row 10, under the top and its edge, which are painted over them. Only rows
  // 12 to 14 stay visible, so there is no gap between leg and table.
  b.FillRect(3, 10, 3, 5, leg);
  b.FillRect(26, 10, 3, 5, leg);
  b.FillRect(1, 4, 30, 7, top);
  b.FillRect(1, 10, 30, 2, edge);
  b.Line(2, 5, 29, 5, top.Shade(0.2f));
  b.FillRect(9, 6, 4, 3, Rgba(220, 214, 190));  // a scrap of parchment
  b.FillCircle(22, 7, 1, Rgba(120, 200, 120));  // a small flask
  b.Speckle(31, 0.05f);
  b.Outline(kOutline);
  return b;
}

Bitmap Torch(int frame) {
  Bitmap b(16, 16);
  const Rgba iron(70, 70, 78), wood(120, 80, 44);
  b.FillRect(7, 8, 2, 6, wood);
  b.FillRect(5, 13, 6, 2, iron);
  b.FillRect(6, 7, 4, 2, iron);
  const int sway = frame == 1 ? 1 : 0;
  b.FillEllipse(8 + sway, 4, 3, 4, Rgba(240, 120, 30));
  b.FillEllipse(8 + sway, 5, 2, 2, Rgba(255, 210, 80));
  b.Set(8 + sway, 1, Rgba(255, 240, 160));
  return b;
}

Bitmap Rubble() {
  Bitmap b(16, 16);
  const Rgba stone(120, 112, 102);
  b.FillEllipse(5, 11, 3, 2, stone);
  b.FillEllipse(10, 12, 3, 2, stone.Shade(-0.1f));
  b.FillEllipse(8, 9, 2, 2, stone.Shade(0.1f));
  b.Set(12, 8, stone);
  b.Set(3, 8, stone.Shade(-0.2f));
  b.TopLight(0.2f);
  b.Outline(Rgba(40, 36, 32));
  return b;
}

Bitmap SpawnRune(int frame) {
  Bitmap b(16, 16);
  const Rgba glow = frame == 0 ? Rgba(170, 60, 200, 200) : Rgba(210, 90, 240, 230);
  b.FillCircle(8, 8, 7, Rgba(40, 20, 50, 120));
  // Sixteen points, 22.5 degrees apart, on a circle of radius 6. Rounding matters: at i = 1 the x
  // offset is 5.54 and becomes 6, where plain truncation would give 5 and dent the ring.
  for (int i = 0; i < 16; ++i) {
    const double a = i * 3.14159265 / 8.0;
    b.Set(8 + static_cast<int>(std::lround(6 * std::cos(a))), 8 + static_cast<int>(std::lround(6 * std::sin(a))), glow);
  }
  b.Line(8, 3, 4, 11, glow);
  b.Line(8, 3, 12, 11, glow);
  b.Line(4, 11, 12, 11, glow);
  b.Set(8, 8, Rgba(255, 220, 255));
  return b;
}

Bitmap Portal(Rgba colour, int frame) {
  Bitmap b(16, 16);
  b.FillEllipse(8, 8, 7, 7, colour.Shade(-0.55f).WithAlpha(220));
  for (int ring = 0; ring < 3; ++ring) {
    // Radii 6, 4 and 2 from the outside in, with the inner rings lighter.
    const int r = 6 - ring * 2;
    const Rgba c = colour.Shade(0.15f * ring);
    for (int i = 0; i < 24; ++i) {
      const double a = (i + frame * 3 + ring * 5) * 3.14159265 / 12.0;
      // Leaves out every third of the 24 steps. Together with the ring * 5 offset, the gaps move
      // on by one step of 15 degrees per ring: the first lies at 0, 15 and 30 degrees, which bends
      // them into a spiral.
      if ((i + ring) % 3 == 0) continue;  // gaps make the swirl
      b.Set(8 + static_cast<int>(std::lround(r * std::cos(a))), 8 + static_cast<int>(std::lround(r * std::sin(a))), c);
    }
  }
  b.Set(8, 8, Rgba(255, 255, 255));
  return b;
}

// The way down: stone steps sinking into the dark.
// The way down: two cells of stone frame around steps sinking into the dark, ringed by glowing blue runes so
// it reads as the exit from across a room.
Bitmap Stairs() {
  Bitmap b(32, 32);
  const Rgba frame(112, 100, 86), frameDark(70, 62, 54), glow(120, 190, 255), glowHot(210, 240, 255);
  b.FillRect(1, 1, 30, 30, frameDark);
  b.FillRect(3, 3, 26, 26, frame);
  b.FillRect(5, 5, 22, 22, Rgba(10, 10, 16));
  // Each step takes three rows, two of tread and one darker row of riser. Moving in by i on the
  // left while narrowing by 2i keeps them centred: the first covers x 6 to 25, the last x 11 to
  // 20.
  for (int i = 0; i < 6; ++i) {  // steps, each narrower and darker, going down towards the top
    const Rgba step = Rgba(168, 156, 138).Shade(-0.14f * static_cast<float>(i));
    const int inset = i * 2;
    b.FillRect(6 + inset / 2, 24 - i * 3, 20 - inset, 2, step);
    b.FillRect(6 + inset / 2, 26 - i * 3, 20 - inset, 1, step.Shade(-0.35f));
  }
  b.StrokeRect(0, 0, 32, 32, Rgba(36, 30, 26));
  // Lies on the dark outer band, at rows and columns 2 and 29. The rune marks below sit on this
  // same line, so they have to be drawn after it.
  b.StrokeRect(2, 2, 28, 28, glow.WithAlpha(200));
  for (int k = 0; k < 4; ++k) {  // rune marks at the corners and the middle of each side
    const int p = 4 + k * 8;
    b.Set(p, 2, glowHot);
    b.Set(p, 29, glowHot);
    b.Set(2, p, glowHot);
    b.Set(29, p, glowHot);
  }
  b.Speckle(5, 0.08f);
  return b;
}

// A fat chevron pointing down, bright enough to see in the dark.
Bitmap ExitArrow() {
  Bitmap b(13, 12);
  const Rgba edge(40, 70, 120), body(130, 200, 255), hot(230, 248, 255);
  for (int y = 0; y < 6; ++y) b.FillRect(4, y, 5, 1, body);
  // The head narrows by one pixel on each side per row, from 13 wide at row 5 to 3 wide at row 10.
  // Row 11 stays free for the outline under the tip.
  for (int y = 0; y < 6; ++y) b.FillRect(y, 5 + y, 13 - 2 * y, 1, body);
  b.FillRect(5, 0, 1, 8, hot);
  b.Outline(edge, false);
  return b;
}

}  // namespace

// Only the first call paints; the flag makes later calls return at once, so any code that needs a
// prop may call this first.
void EnsurePropArt() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::MakeSprite("prop_crate", Crate());
  engine::MakeSprite("prop_barrel", Barrel());
  engine::MakeSprite("prop_table", Table());
  engine::MakeSprite("prop_torch", Torch(0));
  engine::MakeSprite("prop_rubble", Rubble());
  engine::MakeSprite("prop_spawn_spot", SpawnRune(0));
  engine::MakeSprite("prop_portal_blue", Portal(Rgba(70, 150, 255), 0));
  engine::MakeSprite("prop_portal_gold", Portal(Rgba(255, 190, 60), 0));
  engine::MakeSprite("prop_exit", Stairs());
  engine::MakeSprite("prop_exit_arrow", ExitArrow());
}
