/*
 * Paints coins, potions, keys, chests, a brazier, the hub's characters and round icons in code and
 * registers them as sprites by name. EnsureEconomyArt() drives it all and does its work on the
 * first call alone: it asks the painters for bitmaps, frame by frame, and hands these to the
 * sprite library. Within a painter y grows downwards, later shapes cover earlier ones, and an
 * outline comes after the shapes so that it follows the finished figure. Looks() is the one table
 * behind both the villagers' sheets and the names NpcLooks() gives out; the guide is painted apart
 * and added to both by name.
 */
#include "content/art/economy_art.h"

#include <map>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {
using engine::Bitmap;
using engine::Rgba;

const Rgba kOutline(28, 20, 18);
const Rgba kGold(246, 196, 64), kGoldDark(178, 122, 30), kGoldLight(255, 240, 160);

// --- coins ---------------------------------------------------------------------------------------------------

void Coin(Bitmap& b, int cx, int cy) {
  b.FillEllipse(cx, cy, 2, 1, kGoldDark);
  b.FillEllipse(cx, cy - 1, 2, 1, kGold);
  b.Set(cx - 1, cy - 1, kGoldLight);
}

/// A pile of `coins` coins stacked in rows; `glint` moves a sparkle over it (-1 for none).
Bitmap CoinPile(int size, int glint) {
  // Sizes 0, 1 and 2 give pictures of 10 x 8, 14 x 11 and 18 x 14 pixels; CoinAppear works out the
  // same figures, so the pile keeps its place from one animation to the next.
  const int w = 10 + 4 * size, h = 8 + 3 * size;
  Bitmap b(w, h);
  const int rows = 1 + size;
  for (int row = 0; row < rows; ++row) {
    // Row 0 is the bottom and each row above has one coin fewer. Size 1 has 2 rows: 3 coins at x
    // 3, 7, 11 on y 9, then 2 at x 5, 9 on y 7, each centred over a gap.
    const int count = rows - row + 1;
    const int y = h - 2 - row * 2;
    const int start = w / 2 - (count - 1) * 2;
    for (int i = 0; i < count; ++i) Coin(b, start + i * 4, y);
  }
  if (glint >= 0) {
    // The remainders keep the sparkle inside the picture as glint counts up. For size 1, glints 0,
    // 1, 2 put it at (2, 8), (5, 6), (8, 8).
    const int gx = 2 + (glint * 3) % (w - 4), gy = h - 3 - (glint % rows) * 2;
    b.Set(gx, gy - 1, Rgba(255, 255, 255));
    b.Set(gx - 1, gy, Rgba(255, 255, 220));
    b.Set(gx + 1, gy, Rgba(255, 255, 220));
  }
  b.Outline(kOutline, true);
  return b;
}

/// The pile landing: a falling coin, a splash of coins, the pile.
Bitmap CoinAppear(int size, int frame) {
  const int w = 10 + 4 * size, h = 8 + 3 * size;
  Bitmap b(w, h);
  if (frame == 0) {
    Coin(b, w / 2, 3);
  } else if (frame == 1) {
    Coin(b, w / 2 - 3, h - 3);
    Coin(b, w / 2 + 3, h - 4);
    Coin(b, w / 2, h / 2);
  } else {
    // CoinPile has drawn its outline already, so this returns before the one below would add a
    // second.
    b = CoinPile(size, -1);
    return b;
  }
  b.Outline(kOutline, true);
  return b;
}

// --- potions and keys ------------------------------------------------------------------------------------------

Bitmap Potion(Rgba liquid, bool large) {
  // Both bottles share one canvas and reach down to the same row, 13 (9 + 4 and 10 + 3), so small
  // and large stand on one level.
  Bitmap b(12, 14);
  const Rgba glass(210, 226, 236, 200), cork(150, 104, 62);
  if (large) {
    b.FillRect(4, 1, 4, 2, cork);
    b.FillRect(4, 3, 4, 2, glass);
    b.FillEllipse(6, 9, 5, 4, glass);
    b.FillEllipse(6, 10, 4, 3, liquid);
    b.FillRect(3, 7, 6, 1, liquid.Shade(0.25f));
  } else {
    b.FillRect(5, 3, 2, 2, cork);
    b.FillRect(5, 5, 2, 2, glass);
    b.FillEllipse(6, 10, 3, 3, glass);
    b.FillEllipse(6, 11, 3, 2, liquid);
  }
  b.Set(4, large ? 7 : 9, Rgba(255, 255, 255, 220));
  b.Outline(kOutline, true);
  return b;
}

Bitmap Key(Rgba metal) {
  Bitmap b(14, 8);
  b.FillCircle(3, 4, 3, metal);
  b.FillCircle(3, 4, 1, Rgba(0, 0, 0, 0));
  b.Set(3, 4, Rgba(0, 0, 0, 0));
  b.FillRect(6, 3, 7, 2, metal);
  b.FillRect(10, 5, 1, 2, metal);
  b.FillRect(12, 5, 1, 2, metal);
  b.Line(6, 3, 12, 3, metal.Shade(0.35f));
  b.Outline(kOutline, true);
  return b;
}

// --- chests and the brazier -------------------------------------------------------------------------------------

Bitmap Chest(bool medicine, bool open) {
  Bitmap b(18, 16);
  const Rgba body = medicine ? Rgba(226, 222, 210) : Rgba(150, 96, 52);
  const Rgba band = medicine ? Rgba(190, 60, 56) : Rgba(222, 176, 60);
  b.FillRect(1, 7, 16, 8, body);
  b.StrokeRect(1, 7, 16, 8, body.Shade(-0.3f));
  // The box itself stays on rows 7 to 14 either way, so opening does not shift the chest. The open
  // lid lies on rows 1 to 5 and bares the dark inside; the closed one covers rows 3 to 7,
  // overlapping the box's top edge.
  if (open) {
    b.FillRect(2, 7, 14, 2, Rgba(40, 26, 18));
    b.FillRect(1, 1, 16, 5, body.Shade(0.1f));
    b.StrokeRect(1, 1, 16, 5, body.Shade(-0.3f));
    b.FillRect(4, 8, 10, 1, medicine ? Rgba(255, 120, 120) : kGoldLight);
  } else {
    b.FillRect(1, 3, 16, 5, body.Shade(0.1f));
    b.StrokeRect(1, 3, 16, 5, body.Shade(-0.3f));
  }
  if (medicine) {
    b.FillRect(8, 9, 2, 5, band);
    b.FillRect(6, 11, 6, 1, band);
  } else {
    b.FillRect(4, 7, 2, 8, band);
    b.FillRect(12, 7, 2, 8, band);
    b.FillRect(8, 8, 2, 3, band.Shade(-0.2f));
  }
  b.Speckle(medicine ? 5u : 9u, 0.05f);
  b.Outline(kOutline);
  return b;
}

// `fire` is the flame's frame; a negative value leaves the brazier cold, with the embers still in
// the bowl.
Bitmap Brazier(int fire) {
  Bitmap b(16, 24);
  const Rgba iron(74, 72, 80), ember(160, 60, 30);
  b.FillRect(7, 14, 2, 8, iron);
  b.FillRect(4, 21, 8, 2, iron);
  b.FillEllipse(8, 13, 6, 2, iron.Shade(0.1f));
  b.FillRect(3, 11, 10, 2, iron);
  b.FillRect(4, 11, 8, 1, ember);
  if (fire >= 0) {
    // The outer and inner flames lean opposite ways on odd frames. Frames 0, 1, 2 give a sway of
    // 0, 1, 0 and move the spark over x 6, 7, 8.
    const int sway = fire % 2 == 0 ? 0 : 1;
    b.FillEllipse(8 + sway, 7, 4, 5, Rgba(240, 110, 30));
    b.FillEllipse(8 - sway, 8, 3, 3, Rgba(255, 196, 70));
    b.FillEllipse(8, 9, 1, 2, Rgba(255, 246, 190));
    b.Set(6 + fire % 3, 1, Rgba(255, 170, 60));
  }
  b.Outline(kOutline);
  return b;
}

// --- the hub's characters -----------------------------------------------------------------------------------------

enum class Hat { None, Pointed, Hood, Helmet, Turban, Band, Cap };
enum class Held { None, Flask, Sword, Shield, Staff, Hourglass, Hammer, Bag, Heart, Book, Boots, Scroll };

// Looks() fills this by position, so the order of the fields matters; an entry that ends early
// keeps the defaults, such as no beard.
struct Look {
  // `hair` is drawn only for Hat::None and Hat::Band; the other cases in Villager leave it unused.
  Rgba robe, trim, skin, hair;
  Hat hat = Hat::None;
  Held held = Held::None;
  bool beard = false;
};

// Places each object around one point near the front hand. That point moves with `bob`, so the
// object stays with the arm as the villager breathes. There is no default case: a new Held value
// needs its own shapes here.
void PaintHeld(Bitmap& b, Held held, int bob) {
  const int x = 12, y = 13 + bob;
  switch (held) {
    case Held::Flask:
      b.FillEllipse(x, y + 1, 2, 2, Rgba(120, 210, 110));
      b.Set(x, y - 2, Rgba(150, 104, 62));
      break;
    case Held::Sword:
      b.Line(x + 1, y - 8, x + 1, y + 1, Rgba(210, 214, 226));
      b.FillRect(x - 1, y + 1, 5, 1, Rgba(150, 110, 50));
      break;
    case Held::Shield:
      b.FillEllipse(x, y, 3, 4, Rgba(80, 110, 170));
      b.FillRect(x - 1, y - 1, 3, 3, Rgba(230, 200, 90));
      break;
    case Held::Staff:
      b.Line(x + 1, y - 9, x + 1, y + 7, Rgba(120, 80, 44));
      b.FillCircle(x + 1, y - 10, 2, Rgba(190, 120, 255));
      break;
    case Held::Hourglass:
      b.FillRect(x - 2, y - 3, 5, 1, Rgba(150, 104, 62));
      b.FillRect(x - 2, y + 3, 5, 1, Rgba(150, 104, 62));
      b.Line(x - 1, y - 2, x + 1, y + 2, Rgba(240, 220, 150));
      b.Line(x + 1, y - 2, x - 1, y + 2, Rgba(240, 220, 150));
      break;
    case Held::Hammer:
      b.Line(x + 1, y - 5, x + 1, y + 3, Rgba(120, 80, 44));
      b.FillRect(x - 1, y - 7, 5, 3, Rgba(130, 130, 140));
      break;
    case Held::Bag:
      b.FillEllipse(x, y + 2, 3, 3, Rgba(150, 110, 60));
      b.Set(x, y + 2, kGold);
      b.Set(x - 1, y - 1, Rgba(110, 80, 40));
      break;
    case Held::Heart:
      b.FillCircle(x - 1, y - 1, 1, Rgba(230, 60, 70));
      b.FillCircle(x + 1, y - 1, 1, Rgba(230, 60, 70));
      b.Line(x - 2, y, x, y + 2, Rgba(230, 60, 70));
      b.Line(x + 2, y, x, y + 2, Rgba(230, 60, 70));
      b.Set(x, y, Rgba(230, 60, 70));
      b.Set(x, y + 1, Rgba(230, 60, 70));
      break;
    case Held::Book:
      b.FillRect(x - 2, y - 1, 5, 4, Rgba(60, 90, 170));
      b.Line(x, y - 1, x, y + 2, Rgba(230, 230, 230));
      break;
    case Held::Boots:
      b.FillRect(x - 2, y, 3, 3, Rgba(150, 200, 230));
      b.FillRect(x - 2, y + 2, 5, 1, Rgba(150, 200, 230));
      b.Set(x - 3, y, Rgba(255, 255, 255));
      break;
    case Held::Scroll:
      b.FillRect(x - 2, y - 1, 5, 4, Rgba(236, 222, 180));
      b.Line(x - 1, y, x + 1, y, Rgba(120, 100, 80));
      b.Line(x - 1, y + 2, x + 1, y + 2, Rgba(120, 100, 80));
      break;
    case Held::None: break;
  }
}

/// A 16 x 24 villager, feet at the bottom; frame 1 breathes (the upper body one pixel lower).
Bitmap Villager(const Look& l, int frame) {
  // One pixel wider than the figure on each side, which gives the outline its room; the feet end
  // on row 24 of 0 to 25.
  Bitmap b(18, 26);
  const int bob = frame;
  // Legs and feet.
  b.FillRect(6, 21, 2, 4, l.robe.Shade(-0.45f));
  b.FillRect(10, 21, 2, 4, l.robe.Shade(-0.45f));
  // Robe: widening towards the hem, a trim line and a belt.
  for (int y = 11 + bob; y <= 22; ++y) {
    // Counted from y without `bob`, so the robe keeps its shape while only its top row comes and
    // goes: half is 3 on row 11 and 6 on row 22, just the width of the 12-pixel trim there.
    const int half = 3 + (y - 11) / 3;
    b.FillRect(9 - half, y, half * 2, 1, l.robe);
  }
  b.FillRect(9 - 6, 22, 12, 1, l.trim);
  b.FillRect(5, 15 + bob, 8, 1, l.trim.Shade(-0.2f));
  b.Line(9, 11 + bob, 9, 21, l.robe.Shade(-0.15f));
  // Arms.
  b.FillRect(3, 12 + bob, 2, 6, l.robe.Shade(-0.1f));
  b.FillRect(13, 12 + bob, 2, 5, l.robe.Shade(-0.1f));
  b.Set(3, 18 + bob, l.skin);
  b.Set(13, 17 + bob, l.skin);
  // Head.
  b.FillEllipse(9, 7 + bob, 3, 3, l.skin);
  b.Set(8, 7 + bob, Rgba(30, 24, 30));
  b.Set(10, 7 + bob, Rgba(30, 24, 30));
  if (l.beard) {
    b.FillEllipse(9, 10 + bob, 3, 2, Rgba(236, 236, 236));
    b.Set(9, 12 + bob, Rgba(236, 236, 236));
  } else {
    b.Set(9, 9 + bob, l.skin.Shade(-0.25f));
  }
  switch (l.hat) {
    case Hat::None:
      b.FillRect(6, 3 + bob, 7, 2, l.hair);
      b.Set(6, 5 + bob, l.hair);
      b.Set(12, 5 + bob, l.hair);
      break;
    case Hat::Pointed:
      for (int i = 0; i < 6; ++i) b.FillRect(9 - (5 - i), 4 + bob - i, (5 - i) * 2 + 1, 1, l.trim);
      b.FillRect(4, 5 + bob, 11, 1, l.trim.Shade(-0.25f));
      break;
    case Hat::Hood:
      b.FillEllipse(9, 6 + bob, 4, 4, l.trim);
      // The hood has just covered the face, so skin and eyes are painted again, the eyes one row
      // lower than on a bare head.
      b.FillEllipse(9, 8 + bob, 2, 2, l.skin);
      b.Set(8, 8 + bob, Rgba(30, 24, 30));
      b.Set(10, 8 + bob, Rgba(30, 24, 30));
      break;
    case Hat::Helmet:
      b.FillRect(5, 3 + bob, 9, 3, Rgba(170, 176, 190));
      b.FillRect(9, 1 + bob, 1, 2, Rgba(200, 60, 60));
      b.FillRect(5, 6 + bob, 1, 3, Rgba(170, 176, 190));
      b.FillRect(13, 6 + bob, 1, 3, Rgba(170, 176, 190));
      break;
    case Hat::Turban:
      b.FillEllipse(9, 4 + bob, 4, 2, l.trim);
      b.Set(9, 3 + bob, Rgba(80, 200, 190));
      break;
    case Hat::Band:
      b.FillRect(6, 3 + bob, 7, 2, l.hair);
      b.FillRect(6, 5 + bob, 7, 1, l.trim);
      b.Set(5, 6 + bob, l.trim);
      break;
    case Hat::Cap:
      b.FillRect(6, 3 + bob, 7, 2, l.trim);
      b.FillRect(11, 5 + bob, 4, 1, l.trim.Shade(-0.3f));
      break;
  }
  // Last of the shapes, so the object lies over robe and hand, yet before the outline and light,
  // which then treat villager and object as one figure.
  PaintHeld(b, l.held, bob);
  b.Outline(kOutline);
  b.TopLight(0.12f);
  return b;
}

/// A small floating spirit: the guide.
Bitmap Spirit(int frame) {
  Bitmap b(16, 24);
  // Frame 1 lifts the body by a row while the shadow stays on row 21, which makes the spirit
  // hover.
  const int y = 8 - frame;
  b.FillEllipse(8, y + 4, 5, 5, Rgba(170, 230, 255, 210));
  b.FillEllipse(8, y + 3, 3, 3, Rgba(235, 250, 255));
  b.Set(7, y + 3, Rgba(40, 60, 90));
  b.Set(9, y + 3, Rgba(40, 60, 90));
  b.Line(4, y + 9, 6, y + 12, Rgba(170, 230, 255, 160));
  b.Line(12, y + 9, 10, y + 12, Rgba(170, 230, 255, 160));
  b.Set(8, y + 13, Rgba(170, 230, 255, 120));
  b.FillEllipse(8, 21, 3, 1, Rgba(0, 0, 0, 70));
  b.Outline(Rgba(40, 70, 110));
  return b;
}

// The keys become sprite names, "npc_" plus the key, and the map keeps them in alphabetical order.
// Built on the first call and kept until the program ends, so the reference stays valid.
const std::map<std::string, Look>& Looks() {
  static const std::map<std::string, Look> looks = {
      {"potion_seller",
       {Rgba(70, 140, 80), Rgba(230, 220, 190), Rgba(238, 196, 160), Rgba(110, 70, 40), Hat::Cap, Held::Flask}},
      {"hp_trainer",
       {Rgba(170, 50, 50), Rgba(240, 200, 90), Rgba(226, 180, 140), Rgba(60, 40, 30), Hat::Band, Held::Heart}},
      {"mp_trainer",
       {Rgba(50, 80, 170), Rgba(120, 160, 240), Rgba(238, 200, 170), Rgba(200, 200, 210), Hat::Pointed, Held::Book}},
      {"attack_trainer",
       {Rgba(120, 70, 60), Rgba(200, 150, 80), Rgba(214, 164, 124), Rgba(40, 30, 20), Hat::Helmet, Held::Sword}},
      {"defence_trainer",
       {Rgba(90, 100, 120), Rgba(180, 186, 200), Rgba(220, 176, 140), Rgba(90, 60, 40), Hat::Helmet, Held::Shield}},
      {"regen_trainer",
       {Rgba(200, 130, 150), Rgba(250, 230, 240), Rgba(240, 206, 176), Rgba(220, 170, 80), Hat::None, Held::Scroll}},
      {"skill_trainer",
       {Rgba(100, 50, 130), Rgba(220, 180, 255), Rgba(230, 190, 160), Rgba(30, 30, 40), Hat::Hood, Held::Staff}},
      {"cooldown_sage",
       {Rgba(220, 220, 210), Rgba(170, 140, 90), Rgba(230, 196, 170), Rgba(230, 230, 230), Hat::Pointed,
        Held::Hourglass, true}},
      {"speed_trainer",
       {Rgba(120, 190, 210), Rgba(250, 250, 250), Rgba(236, 190, 150), Rgba(200, 120, 40), Hat::Band, Held::Boots}},
      {"stun_trainer",
       {Rgba(210, 120, 40), Rgba(90, 60, 30), Rgba(200, 150, 110), Rgba(30, 20, 20), Hat::None, Held::Hammer, true}},
      {"weapon_smith",
       {Rgba(110, 80, 60), Rgba(60, 50, 50), Rgba(210, 160, 120), Rgba(40, 30, 30), Hat::Band, Held::Hammer}},
      {"buyer",
       {Rgba(150, 60, 120), Rgba(240, 200, 80), Rgba(200, 150, 110), Rgba(30, 20, 20), Hat::Turban, Held::Bag}},
  };
  return looks;
}

// --- icons -------------------------------------------------------------------------------------------------------

/// A round badge with a glyph painted from an ASCII map.
Bitmap Badge(Rgba face, const std::vector<std::string_view>& glyph) {
  Bitmap b(16, 16);
  b.FillCircle(7, 7, 7, face.Shade(-0.35f));
  b.FillCircle(7, 7, 6, face);
  b.FillCircle(6, 5, 3, face.Shade(0.15f));
  Bitmap g = Bitmap::FromAscii(glyph, {{'#', Rgba(255, 255, 255)}});
  // Centres the glyph with whole-number halves: one 4 wide and 5 high lands at (6, 6), as 8 - 2
  // and 8 - 2.
  b.Blit(g, 8 - g.width() / 2, 8 - g.height() / 2);
  return b;
}

// A sprite already registered under the name wins, so these icons only fill gaps. The other
// sprites in EnsureEconomyArt() are registered without this check.
void MakeIcon(const std::string& name, Bitmap image) {
  if (!engine::SpriteLibrary::Has(name)) engine::MakeSprite(name, std::move(image));
}

void PaintIcons() {
  // Interact: the E key a keyboard presses (pads press A, phones the round button of the same look).
  MakeIcon("button_42", Badge(Rgba(60, 170, 90), {"####", "#   ", "### ", "#   ", "####"}));
  MakeIcon("button_64", Badge(Rgba(70, 150, 90), {"  # ", " ## ", "####", " ## ", "  # "}));
  MakeIcon("button_87", Badge(Rgba(190, 60, 56), {"   #", "  # ", "## ", " #  ", "# # "}));
  MakeIcon("button_110", Badge(Rgba(60, 110, 200), {"  #  ", "#####", " ### ", "## ##"}));
  MakeIcon("Help_0", Badge(Rgba(90, 110, 140), {" ## ", "#  #", "  # ", "    ", "  # "}));
  MakeIcon("Menu_0", Badge(Rgba(90, 110, 140), {"####", "    ", "####", "    ", "####"}));
  MakeIcon("Head_0", Badge(Rgba(180, 130, 80), {" ## ", " ## ", "    ", "####", "####"}));
  MakeIcon("MinMap_0", Badge(Rgba(80, 140, 120), {"## #", "#  #", "# ##", "####"}));
  MakeIcon("Panel_0", Badge(Rgba(60, 60, 80), {" ## ", "####", "####", " ## "}));
  Bitmap spirit = Spirit(0).Crop(2, 2, 14, 14);
  MakeIcon("SmallSp_0", spirit);
}

}  // namespace

// The names come in the table's order with "guide" last, as the guide has no Look. Each has a
// sheet, "npc_" plus the name, once EnsureEconomyArt() has run; a new entry in Looks() gets both
// without further work.
const std::vector<std::string>& NpcLooks() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, look] : Looks()) out.push_back(name);
    out.push_back("guide");
    return out;
  }();
  return names;
}

void EnsureEconomyArt() {
  static bool done = false;
  if (done) return;
  done = true;
  // One row of the villager's 26, the one left for the outline under the feet. The 26 repeats the
  // height in Villager() and must change with it; the same goes for the 16 of the chests and the
  // 24 of the brazier and guide.
  const glm::vec2 feet{0.5f, 1.0f / 26.0f};
  const char* const sizes[] = {"small", "medium", "large"};
  for (int s = 0; s < 3; ++s) {
    const std::string name = std::string("coin_") + sizes[s];
    engine::SpriteSheet::FromFrames(name + "_appear", {CoinAppear(s, 0), CoinAppear(s, 1), CoinAppear(s, 2)});
    engine::SpriteSheet::FromFrames(name + "_idle",
                                    {CoinPile(s, -1), CoinPile(s, 0), CoinPile(s, 1), CoinPile(s, 2), CoinPile(s, -1)});
  }
  engine::MakeSprite("potion_hp_small", Potion(Rgba(214, 44, 56), false));
  engine::MakeSprite("potion_mp_small", Potion(Rgba(50, 100, 220), false));
  engine::MakeSprite("potion_hp_large", Potion(Rgba(214, 44, 56), true));
  engine::MakeSprite("potion_mp_large", Potion(Rgba(50, 100, 220), true));
  engine::MakeSprite("key_item", Key(Rgba(90, 196, 110)));
  engine::MakeSprite("key_medicine", Key(Rgba(236, 200, 60)));

  const glm::vec2 chestFeet{0.5f, 1.0f / 16.0f};
  engine::MakeSprite("chest_item_closed", Chest(false, false), chestFeet);
  engine::MakeSprite("chest_item_open", Chest(false, true), chestFeet);
  engine::MakeSprite("chest_medicine_closed", Chest(true, false), chestFeet);
  engine::MakeSprite("chest_medicine_open", Chest(true, true), chestFeet);
  // The cold and the burning brazier share canvas size and anchor point, so lighting it does not
  // move it.
  engine::MakeSprite("brazier_cold", Brazier(-1), {0.5f, 1.0f / 24.0f});
  engine::SpriteSheet::FromFrames("brazier_fire", {Brazier(0), Brazier(1), Brazier(2)}, {0.5f, 1.0f / 24.0f});

  for (const auto& [name, look] : Looks())
    engine::SpriteSheet::FromFrames("npc_" + name, {Villager(look, 0), Villager(look, 1)}, feet);
  engine::SpriteSheet::FromFrames("npc_guide", {Spirit(0), Spirit(1)}, {0.5f, 1.0f / 24.0f});
  PaintIcons();
}
