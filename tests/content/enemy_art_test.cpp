// The enemies must be seen on the dungeon's darkest floor: each kind's silhouette stands out from it, by its body or
// by the rim around it.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/art/enemy_art.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

// WCAG's relative luminance and contrast ratio, on plain sRGB bytes.
double Luminance(engine::Rgba c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(engine::Rgba a, engine::Rgba b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(EnemyArt, EveryKindStandsOutFromADarkFloorByItsBodyOrItsRim) {
  EnsureEnemyArt();
  const engine::Rgba floor{34, 28, 26};  // an unlit dungeon floor tile
  for (const char* kind : {"charger", "caster", "warlock", "guard", "healer", "drainer"}) {
    SCOPED_TRACE(kind);
    const engine::SpritePtr sprite = engine::SpriteLibrary::Find(std::string(kind) + "_idle_0");
    ASSERT_NE(sprite, nullptr);
    const engine::Bitmap& image = sprite->texture->image();
    const engine::PixelRect r = sprite->rect;
    int opaque = 0, standing = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const engine::Rgba c = image.At(x, y);
        if (c.a < 200) continue;
        ++opaque;
        if (Contrast(c, floor) >= 2.0) ++standing;
      }
    ASSERT_GT(opaque, 40);
    // A third of the picture clearly lighter than the floor: the body itself, or the ring around it.
    EXPECT_GE(standing * 3, opaque) << standing << " of " << opaque << " pixels stand out";
  }
}

}  // namespace
