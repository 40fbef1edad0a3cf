/*
 * Paints the sandbox's tiles, torch, characters, crates and help icons and registers them as
 * sprite sheets and single sprites. Small functions each return one bitmap or a list of them, and
 * EnsureSandboxSprites puts these together into animations on its first call. Position in a list
 * is the frame's number in its sheet, so reordering a list changes which picture a user of that
 * sheet gets. Everything that stands on the ground is drawn around pixel row 14 and shares one
 * pivot there, which keeps characters and objects on a common ground line.
 */
#include "content/art/sandbox_art.h"

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {

using engine::Bitmap;
using engine::Palette;
using engine::Rgba;

// Built at run time together with the wanderer's tables below, so the sprites must not be
// requested from another file's static initialisers, which may run earlier.
const Rgba kOutline = Rgba::Hex("#0d0b14").WithAlpha(200);
const Rgba kShadow = Rgba(0, 0, 0, 90);

// One flagstone: a bevelled slab with dark grout on its lower and right edges.
void Slab(Bitmap& b, int x, int y, int w, int h, Rgba face) {
  b.FillRect(x, y, w, h, face);
  b.FillRect(x, y, w, 1, face.Shade(0.14f));
  b.FillRect(x, y, 1, h, face.Shade(0.08f));
  // Drawn after the light edges so the grout wins at the shared corners. With grout on two sides
  // only, neighbouring slabs and neighbouring tiles are parted by a single dark line instead of a
  // double one.
  b.FillRect(x, y + h - 1, w, 1, Rgba::Hex("#262a33"));
  b.FillRect(x + w - 1, y, 1, h, Rgba::Hex("#262a33"));
}

// Returns eight tiles: 0 to 3 are whole, halves, cobbles and mossy, and 4 to 7 are the same four
// in shade, so the shaded twin of tile i is i + 4.
std::vector<Bitmap> FloorTiles() {
  const Rgba slate = Rgba::Hex("#4d5668"), blue = Rgba::Hex("#475166"), warm = Rgba::Hex("#545a66");
  Bitmap whole(16, 16);
  Slab(whole, 0, 0, 16, 16, slate);
  whole.Speckle(3u, 0.07f);

  Bitmap halves(16, 16);
  Slab(halves, 0, 0, 16, 8, blue);
  Slab(halves, 0, 8, 16, 8, warm);
  halves.Speckle(7u, 0.07f);

  Bitmap cobbles(16, 16);
  // The widths add up to 16 in both rows (9 + 7 and 6 + 10), while the upright joints sit at
  // different places so they do not line up.
  Slab(cobbles, 0, 0, 9, 8, warm);
  Slab(cobbles, 9, 0, 7, 8, slate);
  Slab(cobbles, 0, 8, 6, 8, slate);
  Slab(cobbles, 6, 8, 10, 8, blue);
  cobbles.Speckle(11u, 0.07f);
  // A hairline crack across one stone.
  const Rgba crack = Rgba::Hex("#2e333e");
  // Set after the speckle so the crack keeps one even colour. All four pixels lie on the lower
  // right stone.
  cobbles.Set(8, 10, crack);
  cobbles.Set(9, 11, crack);
  cobbles.Set(10, 11, crack);
  cobbles.Set(11, 12, crack);

  // Copied after the speckle, so the moss grows on exactly the same stone as tile 0.
  Bitmap mossy = whole;
  const Rgba moss = Rgba::Hex("#4f6a44"), mossLight = Rgba::Hex("#66854f");
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 14}, {2, 14}, {2, 13}, {3, 14}, {14, 1}, {14, 2}})
    mossy.Set(x, y, moss);
  mossy.Set(2, 12, mossLight);
  mossy.Set(13, 1, mossLight);
  std::vector<Bitmap> tiles = {whole, halves, cobbles, mossy};
  // The same stones in the shade a wall casts on the cell below it.
  for (std::size_t i = 0; i < 4; ++i) {
    Bitmap shaded = tiles[i];
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 16; ++x) shaded.Set(x, y, shaded.At(x, y).Shade(-0.42f + 0.08f * static_cast<float>(y)));
    tiles.push_back(shaded);
  }
  return tiles;
}

std::vector<Bitmap> WallTiles() {
  const Rgba mortar = Rgba::Hex("#3a2820"), brick = Rgba::Hex("#8a5a3e");
  std::vector<Bitmap> tiles;
  for (int variant = 0; variant < 2; ++variant) {
    Bitmap b(16, 16, mortar);
    for (int row = 0; row < 4; ++row) {
      // A course is three rows of brick and one of mortar, and a brick is seven pixels and one of
      // mortar. Odd courses move by half a brick.
      const int y = row * 4, shift = row % 2 ? 4 : 0;
      // Starts left of the tile so odd courses get their cut brick. The one at x 12 shows four
      // pixels here, and its other three are drawn by the neighbouring tile's brick at x -4, so
      // the bond runs on across the seam.
      for (int x = -8 + shift; x < 16; x += 8) {
        // Picks a single brick of the second variant, the one at x 0 in the third course.
        const bool dark = variant == 1 && row == 2 && x == shift;
        // Varies the tone by position rather than by chance, so the tile comes out the same each
        // time. In the top course the brick at x 0 gets -0.05 and the one at x 8 gets +0.05.
        const Rgba face = dark ? brick.Shade(-0.22f) : brick.Shade(0.05f * static_cast<float>((x + row) % 3) - 0.05f);
        b.FillRect(x, y, 7, 3, face);
        b.FillRect(x, y, 7, 1, face.Shade(0.18f));
      }
    }
    b.Speckle(21u + static_cast<std::uint32_t>(variant), 0.08f);
    if (variant == 1) {
      b.Set(1, 15, Rgba::Hex("#4f6b3a"));
      b.Set(2, 15, Rgba::Hex("#4f6b3a"));
      b.Set(2, 14, Rgba::Hex("#62824a"));
    }
    tiles.push_back(b);
  }
  return tiles;
}

// A wall sconce: an iron bowl on a wooden stick, with a flame that sways between frames.
Bitmap Torch(int frame, bool lit) {
  Bitmap b(16, 16);
  b.FillRect(7, 9, 2, 6, Rgba::Hex("#6b4a2a"));
  b.FillRect(7, 9, 1, 6, Rgba::Hex("#86603a"));
  b.FillRect(5, 8, 6, 2, Rgba::Hex("#4a4a58"));
  b.FillRect(5, 8, 6, 1, Rgba::Hex("#6e6e80"));
  if (lit) {
    const int sway[3] = {0, 1, -1}, tall[3] = {4, 5, 4};
    // The remainder keeps the index inside the three-entry tables for any frame number from 0 up.
    const int cx = 8 + sway[frame % 3], h = tall[frame % 3];
    b.FillEllipse(cx, 7 - h / 2, 2, h / 2 + 1, Rgba::Hex("#e2572a"));
    b.FillEllipse(cx, 7 - h / 2 + 1, 1, h / 2, Rgba::Hex("#ffa53a"));
    b.Set(cx, 6, Rgba::Hex("#fff2a8"));
    b.Set(cx, 5, Rgba::Hex("#ffe070"));
    // Subtracting the sway brings the spark back to column 8, so it stays over the stick while the
    // flame leans to either side.
    b.Set(cx - sway[frame % 3], 7 - h - 1, Rgba::Hex("#ff8a30").WithAlpha(180));  // a spark above the tip
  } else {
    // With no flame, three grey puffs rise instead, fainter the higher they are.
    b.Set(8, 6, Rgba::Hex("#8a8a94").WithAlpha(160));
    b.Set(9, 4, Rgba::Hex("#8a8a94").WithAlpha(110));
    b.Set(8, 2, Rgba::Hex("#8a8a94").WithAlpha(70));
  }
  b.Outline(kOutline, true);
  return b;
}

// Every letter used in the two tables below needs an entry here. Space has none, since it marks
// the empty cells.
const Palette& WandererPalette() {
  static const Palette p = {
      {'R', Rgba::Hex("#e25a5e")}, {'r', Rgba::Hex("#b8323a")}, {'d', Rgba::Hex("#7a1e2a")},
      {'s', Rgba::Hex("#f0c8a0")}, {'e', Rgba::Hex("#1e1e28")}, {'b', Rgba::Hex("#6b4a2a")},
      {'g', Rgba::Hex("#e8c050")}, {'l', Rgba::Hex("#3b3b50")}, {'f', Rgba::Hex("#2a1e16")},
  };
  return p;
}

// The wanderer facing right: a red hood and cloak with a gold clasp, then one of four leg poses.
const std::vector<std::string_view> kWandererTop = {
    "      rrrr      ",  //
    "     rRRRrr     ",  //
    "    rRRrrrrr    ",  //
    "    rRrdssss    ",  //
    "    rrdsssess   ",  //
    "    rddsssss    ",  //
    "   rrdgddddr    ",  //
    "   rRrrrrrrrr   ",  //
    "   rRrbbbbbrr   ",  //
    "   rdrrrrrrdr   ",  //
    "    dddddddd    ",  //
};
const std::vector<std::vector<std::string_view>> kWandererLegs = {
    {"     ll  ll     ", "     ll  ll     ", "     ff  ff     "},  // standing
    {"    ll    ll    ", "   ll      ll   ", "   ff      ff   "},  // stride
    {"     ll  ll     ", "      llll      ", "      ffff      "},  // passing
    {"     ll   ll    ", "    ll    ll    ", "    ff     ff   "},  // other stride
};

// The legs value picks a row of kWandererLegs and is not checked, so it must be 0 to 3. Bob lowers
// the upper body by that many pixels.
Bitmap Wanderer(int legs, int bob) {
  Bitmap b(16, 16);
  b.FillEllipse(8, 14, 5, 1, kShadow);
  // The figure gets its own bitmap so the outline follows the body alone and not the shadow
  // already lying in b.
  Bitmap body(16, 16);
  body.Paint(0, 1 + bob, kWandererTop, WandererPalette());
  // Always at row 12, so the boots stay planted while the body bobs. With a bob of 1 the cloak's
  // hem reaches row 12 too, and the legs are painted over it.
  body.Paint(0, 12, kWandererLegs[static_cast<std::size_t>(legs)], WandererPalette());
  body.Outline(kOutline);
  b.Blit(body, 0, 0);
  return b;
}

// A slime in one pose: half-width, height and lift off the ground in pixels. Its shadow shrinks as it rises.
Bitmap Slime(int halfWidth, int height, int lift) {
  Bitmap b(16, 16);
  const int ground = 14;
  // The shadow stays on the ground row whatever the lift. Its half-width is 5 at rest and 3 at a
  // lift of 4 or 5, and it never goes below 2.
  b.FillEllipse(8, ground, std::max(2, 5 - lift / 2), 1, kShadow);
  Bitmap body(16, 16);
  // Keeps the underside near the ground as the shape changes: a resting slime (height 6, lift 0)
  // is centred on row 11, one at the top of its hop (height 7, lift 5) on row 6.
  const int cy = ground - lift - height / 2;
  body.FillEllipse(8, cy, halfWidth, height / 2 + 1, Rgba::Hex("#2f8a44"));
  // One pixel higher and narrower than the dark ellipse before it, which leaves a darker belly
  // showing below.
  body.FillEllipse(8, cy - 1, halfWidth - 1, height / 2, Rgba::Hex("#4fc060"));
  body.Set(8 - halfWidth / 2, cy - height / 2, Rgba::Hex("#c8f8b8"));
  body.Set(8 - halfWidth / 2 + 1, cy - height / 2, Rgba::Hex("#a8e898"));
  body.Set(6, cy, Rgba::Hex("#10301a"));
  body.Set(10, cy, Rgba::Hex("#10301a"));
  body.Outline(kOutline);
  b.Blit(body, 0, 0);
  return b;
}

// A wooden crate seen from the front and a bit above: a lighter lid, planks and dark cross braces.
Bitmap Crate() {
  Bitmap b(16, 16);
  b.FillEllipse(8, 14, 7, 1, kShadow);
  const Rgba wood = Rgba::Hex("#9a6a3c"), dark = Rgba::Hex("#5e3c20");
  b.FillRect(1, 4, 14, 10, wood);
  b.FillRect(1, 1, 14, 3, wood.Shade(0.2f));
  for (int y = 6; y < 14; y += 3) b.FillRect(2, y, 12, 1, wood.Shade(-0.15f));
  b.StrokeRect(1, 4, 14, 10, dark);
  b.Line(2, 5, 13, 12, dark);
  b.Line(2, 12, 13, 5, dark);
  b.Speckle(31u, 0.06f);
  b.Outline(kOutline);
  return b;
}

// A barrel: staves with two iron hoops and a round lid catching the light.
Bitmap Barrel() {
  Bitmap b(16, 16);
  b.FillEllipse(8, 14, 6, 1, kShadow);
  const Rgba wood = Rgba::Hex("#8a5a34");
  b.FillRect(3, 3, 10, 10, wood);
  // Wider than the block above by a pixel on each side, which gives the barrel its bulge. The
  // hoops sit on the first and last rows of this part, 5 and 10.
  b.FillRect(2, 5, 12, 6, wood);
  for (int x = 4; x < 13; x += 3) b.FillRect(x, 3, 1, 10, wood.Shade(-0.18f));
  b.FillRect(2, 5, 12, 1, Rgba::Hex("#4a4a58"));
  b.FillRect(2, 10, 12, 1, Rgba::Hex("#4a4a58"));
  b.FillEllipse(8, 3, 5, 1, wood.Shade(0.25f));
  b.Speckle(37u, 0.06f);
  b.Outline(kOutline);
  return b;
}

// Help-text icons, one text line high: a slime face, a flame and a speaker.
std::vector<Bitmap> Icons() {
  Bitmap slime(12, 12);
  slime.FillEllipse(6, 7, 5, 4, Rgba::Hex("#2f8a44"));
  slime.FillEllipse(6, 6, 4, 3, Rgba::Hex("#4fc060"));
  slime.Set(4, 6, Rgba::Hex("#10301a"));
  slime.Set(8, 6, Rgba::Hex("#10301a"));
  slime.Set(3, 4, Rgba::Hex("#c8f8b8"));
  slime.Outline(kOutline);

  Bitmap flame(12, 12);
  flame.FillEllipse(6, 7, 3, 4, Rgba::Hex("#e2572a"));
  flame.FillEllipse(6, 8, 2, 3, Rgba::Hex("#ffa53a"));
  flame.FillEllipse(6, 9, 1, 1, Rgba::Hex("#fff2a8"));
  flame.Set(6, 2, Rgba::Hex("#e2572a"));
  flame.Outline(kOutline);

  Bitmap speaker(12, 12);
  const Rgba grey = Rgba::Hex("#d8dce8");
  speaker.FillRect(1, 4, 3, 4, grey);
  // Builds the horn from four columns that grow by one pixel up and down at each step, with
  // heights 4, 6, 8 and 10, so it stays centred on the box.
  for (int i = 0; i < 4; ++i) speaker.FillRect(4 + i, 4 - i, 1, 4 + 2 * i, grey);
  speaker.Line(9, 3, 10, 5, Rgba::Hex("#ffd35a"));
  speaker.Line(10, 6, 10, 6, Rgba::Hex("#ffd35a"));
  speaker.Line(10, 7, 9, 9, Rgba::Hex("#ffd35a"));
  speaker.Outline(kOutline);
  return {slime, flame, speaker};
}

}  // namespace

void EnsureSandboxSprites() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::SpriteSheet::FromFrames("sandbox_floor", FloorTiles());
  engine::SpriteSheet::FromFrames("sandbox_wall", WallTiles());
  engine::SpriteSheet::FromFrames("sandbox_torch", {Torch(0, true), Torch(1, true), Torch(2, true)});
  engine::MakeSprite("sandbox_torch_out", Torch(0, false));

  // Half the width, and 1.5 pixels up from the bottom of a 16-pixel picture: the middle of row 14,
  // where the shadows are drawn. A hop therefore happens inside the picture while the pivot stays
  // on the ground.
  const glm::vec2 feet{0.5f, 1.5f / 16.0f};
  engine::SpriteSheet::FromFrames("sandbox_wanderer_idle", {Wanderer(0, 0), Wanderer(0, 1)}, feet);
  // The passing pose is used twice, between the two strides, so four frames need only three leg
  // drawings. It carries the bob, which makes the body dip once per step.
  engine::SpriteSheet::FromFrames("sandbox_wanderer_walk",
                                  {Wanderer(1, 0), Wanderer(2, 1), Wanderer(3, 0), Wanderer(2, 1)}, feet);

  // A hop: settle, squash, spring up, hang, fall, splat on landing, wobble back.
  engine::SpriteSheet::FromFrames("sandbox_slime",
                                  {Slime(6, 6, 0), Slime(7, 4, 0), Slime(4, 8, 1), Slime(5, 7, 4), Slime(5, 7, 5),
                                   Slime(5, 7, 2), Slime(7, 3, 0), Slime(6, 5, 0)},
                                  feet);
  engine::SpriteSheet::FromFrames("sandbox_icons", Icons());
  engine::MakeSprite("sandbox_crate", Crate(), feet);
  engine::MakeSprite("sandbox_barrel", Barrel(), feet);
}
