#include "content/art/trap_art.h"

#include <string>

#include "content/art/prop_art.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {
using engine::Bitmap;
using engine::Rgba;

// The plate with its spikes `height` pixels out (0: down in their holes).
Bitmap SpikePlate(int height) {
  Bitmap b(16, 16);
  const Rgba plate(74, 70, 66), hole(30, 26, 24), steel(196, 200, 208), shine(255, 255, 255);
  b.FillRect(1, 1, 14, 14, plate);
  b.StrokeRect(1, 1, 14, 14, plate.Shade(-0.3f));
  b.Speckle(5, 0.05f);
  for (int x = 4; x <= 12; x += 4)
    for (int y = 5; y <= 13; y += 4) {
      b.Set(x, y, hole);
      b.Set(x - 1, y, hole);
      if (height <= 0) continue;
      b.Line(x, y, x, y - height, steel);
      b.Line(x - 1, y, x - 1, y - height + 1, steel.Shade(-0.25f));
      b.Set(x, y - height, shine);
    }
  return b;
}

// A stone slot in the wall with a crossbow bolt showing in its mouth.
Bitmap Launcher() {
  Bitmap b(16, 16);
  const Rgba stone(96, 90, 98), dark(40, 36, 44), iron(140, 146, 156), wood(120, 80, 44);
  b.FillRect(3, 4, 10, 11, stone);
  b.StrokeRect(3, 4, 10, 11, stone.Shade(-0.35f));
  b.FillRect(6, 9, 4, 6, dark);
  b.Line(8, 10, 8, 14, wood);
  b.Set(8, 15, iron);
  b.FillRect(4, 5, 8, 2, iron.Shade(-0.2f));
  b.Set(5, 5, Rgba(210, 60, 50));
  b.Set(10, 5, Rgba(210, 60, 50));
  b.Outline(Rgba(24, 20, 26));
  return b;
}

// The arrow, pointing right (the launcher turns it to point down).
Bitmap Arrow() {
  Bitmap b(14, 5);
  const Rgba shaft(150, 104, 60), head(210, 214, 222), feather(230, 230, 220);
  b.Line(2, 2, 10, 2, shaft);
  b.Set(11, 1, head), b.Set(11, 2, head), b.Set(11, 3, head), b.Set(12, 2, head), b.Set(13, 2, head);
  b.Set(1, 1, feather), b.Set(1, 3, feather), b.Set(2, 0, feather), b.Set(2, 4, feather), b.Set(0, 2, feather);
  b.Outline(Rgba(30, 22, 18, 200));
  return b;
}

}  // namespace

void EnsureTrapArt() {
  static bool done = false;
  if (done) return;
  done = true;
  EnsurePropArt();
  for (int i = 0; i < 4; ++i) engine::MakeSprite("trap_spikes_" + std::to_string(i), SpikePlate(i == 0 ? 0 : i + 1));
  engine::MakeSprite("prop_arrow_launcher", Launcher());
  // The picture lies ahead of the arrow's origin, so the arrow leaves the launcher's wall before it can hit.
  engine::MakeSprite("trap_arrow", Arrow(), {-0.6f, 0.5f});
}
