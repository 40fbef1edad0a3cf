// The enemies must be seen on the ground of every depth: each kind's silhouette stands out from the darkest floor
// and from every floor and corridor tile of every band, by its body or by the rim around it.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/art/enemy_art.h"
#include "dungeon/depth_bands.h"
#include "dungeon/dungeon_tile_art.h"
#include "dungeon/dungeon_tile_set.h"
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

// The ground a tile paints: its picture's mean colour, tinted. The light falls on the enemy and the ground alike.
engine::Rgba Ground(const DepthBand& band, const std::string& array, const engine::Tile& tile) {
  const engine::Bitmap picture = DrawDungeonTile(band.art, array, tile.variant);
  double sum[3] = {0, 0, 0};
  for (const engine::Rgba& p : picture.pixels()) {
    sum[0] += p.r;
    sum[1] += p.g;
    sum[2] += p.b;
  }
  const double n = static_cast<double>(picture.pixels().size());
  const auto tinted = [&](double mean, int tint) { return static_cast<std::uint8_t>(mean / n * tint / 255.0); };
  return {tinted(sum[0], tile.color.r), tinted(sum[1], tile.color.g), tinted(sum[2], tile.color.b)};
}

// A third of the picture clearly apart from the ground: the body itself, or the ring around it.
void ExpectEveryKindStandsOutFrom(engine::Rgba ground) {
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
        if (Contrast(c, ground) >= 2.0) ++standing;
      }
    ASSERT_GT(opaque, 40);
    EXPECT_GE(standing * 3, opaque) << standing << " of " << opaque << " pixels stand out";
  }
}

TEST(EnemyArt, EveryKindStandsOutFromADarkFloorByItsBodyOrItsRim) {
  EnsureEnemyArt();
  ExpectEveryKindStandsOutFrom({34, 28, 26});  // an unlit dungeon floor tile
}

TEST(EnemyArt, EveryKindStandsOutFromTheGroundOfEveryDepth) {
  EnsureEnemyArt();
  const auto bands = DepthBands::Game();
  ASSERT_TRUE(bands);
  for (const DepthBand& band : bands->bands)
    for (const char* array : {"floorTile", "corridorTile"})
      for (const engine::Tile* tile : band.tiles->Array(array)) {
        const engine::Rgba ground = Ground(band, array, *tile);
        SCOPED_TRACE(band.name + " " + array + " " + std::to_string(tile->variant));
        ExpectEveryKindStandsOutFrom(ground);
      }
}

}  // namespace
