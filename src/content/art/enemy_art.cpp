/*
 * Draws the enemies and their effects into small bitmaps and registers them as named sprites.
 * EnsureEnemyArt walks a table of looks; for each one PaintEnemy asks Register for the clips, and
 * Register calls Paint once per frame. The death clip takes another path: one standing picture is
 * painted, then turned and shifted. PaintProjectiles adds the pictures that belong to no single
 * kind. Sprite names are built from kind, clip and frame number, so changing one of these changes
 * the name a clip has to use.
 */
#include "content/art/enemy_art.h"

#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {
using engine::Bitmap;
using engine::Rgba;

enum class Feature { Horns, Hood, Staff, Shield, Halo, Spikes };

// Filled by position in EnsureEnemyArt, so the field order matters. The outline stays last because
// most rows leave it out and take its default.
struct Look {
  std::string kind;
  Rgba body, shade, eye, accent;
  Feature feature;
  // The line around the silhouette: dark for most, a glowing rim for a body as dark as the floor it walks on.
  Rgba outline{20, 16, 24};
};

// Paint only reads the pose to choose offsets and extras; the clip name is passed separately in
// PaintEnemy, so a new pose also needs a call there.
enum class Pose { Idle, Move, Alert, Windup, Strike, Cast, Stun, Dead };

// The coordinates in Paint and the turning point in PaintEnemy are written for a 20-pixel square,
// so changing this alone would leave the figure off centre.
constexpr int kSize = 20;

// One picture of one kind in one pose. Frame moves things a pixel or two so the clips breathe.
Bitmap Paint(const Look& look, Pose pose, int frame) {
  // Layers go from back to front: shadow, feet, body, eyes, feature, weapon. Later calls cover
  // earlier ones, so their order is part of the picture.
  Bitmap b(kSize, kSize);
  const int bob = (pose == Pose::Idle || pose == Pose::Alert) ? frame % 2 : 0;
  // The feet take this with opposite signs. Frame 0 gives -1 and puts them at x 5 and 12, apart;
  // frame 1 gives 1 and puts them at 7 and 10, side by side.
  const int step = pose == Pose::Move ? (frame % 2 ? 1 : -1) : 0;
  // Shifts everything placed from cx: forward to 12 for a strike, back to 9 for a windup. The
  // shadow keeps x 10, so the body leans over a fixed spot.
  const int lean = pose == Pose::Strike ? 2 : (pose == Pose::Windup ? -1 : 0);
  const int cx = 10 + lean, cy = 11 + bob;
  // Shadow, feet, body.
  if (pose != Pose::Dead) b.FillEllipse(10, 18, 6, 1, Rgba(0, 0, 0, 90));  // a falling body casts its own
  b.FillRect(cx - 4 + step, 16, 3, 2, look.shade);
  b.FillRect(cx + 1 - step, 16, 3, 2, look.shade);
  b.FillEllipse(cx, cy, 6, 6, look.body);
  b.FillEllipse(cx + 1, cy + 2, 4, 3, look.body.Shade(-0.15f));
  // Face: eyes look the way the enemy faces (+x); an alert or striking enemy glares.
  const Rgba eye = (pose == Pose::Alert || pose == Pose::Strike || pose == Pose::Windup) ? Rgba(255, 70, 50) : look.eye;
  if (pose == Pose::Stun) {
    b.Line(cx, cy - 2, cx + 2, cy, look.eye);
    b.Line(cx + 2, cy - 2, cx, cy, look.eye);
    // The two sparks start six pixels apart and close in: x 7 and 13, then 8 and 12, then 9 and
    // 11. That cycle is why the stun clip has three frames.
    b.Set(cx - 3 + frame % 3, 3, Rgba(255, 240, 90));
    b.Set(cx + 3 - frame % 3, 4, Rgba(255, 240, 90));
  } else {
    b.FillRect(cx + 1, cy - 2, 2, 2, eye);
    b.FillRect(cx + 4, cy - 2, 1, 2, eye);
  }
  switch (look.feature) {
    case Feature::Horns:
      b.Line(cx - 4, cy - 5, cx - 6, cy - 8, look.accent);
      b.Line(cx + 3, cy - 5, cx + 5, cy - 8, look.accent);
      break;
    case Feature::Hood:
      b.FillEllipse(cx - 1, cy - 4, 6, 3, look.accent);
      b.Set(cx - 6, cy - 1, look.accent);
      break;
    case Feature::Staff:
      b.Line(cx + 6, cy + 6, cx + 6, cy - 7, Rgba(120, 80, 40));
      b.FillCircle(cx + 6, cy - 8, 1 + (pose == Pose::Cast ? frame % 2 : 0), look.accent);
      break;
    case Feature::Shield:
      b.FillRect(cx + 4, cy - 3, 3, 8, look.accent);
      b.StrokeRect(cx + 4, cy - 3, 3, 8, look.accent.Shade(-0.4f));
      break;
    // Placed from the top of the picture rather than from cy, so bob is added by hand to keep it
    // moving with the head.
    case Feature::Halo: b.StrokeRect(cx - 3, 1 + bob, 7, 2, look.accent); break;
    case Feature::Spikes:
      for (int i = -4; i <= 4; i += 2) b.Line(cx + i, cy - 5, cx + i, cy - 8, look.accent);
      break;
  }
  if (pose == Pose::Strike) b.Line(cx + 7, cy - 4, cx + 9, cy + 4, Rgba(240, 240, 255));
  if (pose == Pose::Cast) b.FillCircle(cx + 8, cy, 1 + frame % 2, look.accent.Shade(0.4f));
  b.Outline(look.outline, false);
  b.TopLight(0.2f);
  // Runs last so that the outline and the feature are greyed along with the body.
  if (pose == Pose::Dead) b.Multiply(Rgba(140, 140, 150));
  return b;
}

// Frame numbers start at 0 and go into both the name and the picture: the charger's second move
// frame is "charger_move_1".
void Register(const Look& look, const char* clip, Pose pose, int frames) {
  for (int i = 0; i < frames; ++i)
    engine::MakeSprite(look.kind + "_" + clip + "_" + std::to_string(i), Paint(look, pose, i));
}

void PaintEnemy(const Look& look) {
  Register(look, "idle", Pose::Idle, 2);
  Register(look, "move", Pose::Move, 2);
  Register(look, "alert", Pose::Alert, 2);
  Register(look, "windup", Pose::Windup, 1);
  Register(look, "strike", Pose::Strike, 1);
  Register(look, "cast", Pose::Cast, 2);
  Register(look, "stun", Pose::Stun, 3);
  // Dead: it topples backwards over three frames and lies there, greyed.
  const Bitmap lying = Paint(look, Pose::Dead, 0);
  // Turned about (10, 11), which is the body's centre in the Dead pose because that pose has
  // neither lean nor bob.
  const float angles[] = {35.0f, 70.0f, 90.0f};
  for (int i = 0; i < 3; ++i) {
    Bitmap b(kSize, kSize);
    b.FillEllipse(10, 18, 6 + i, 1, Rgba(0, 0, 0, 90));
    // Each frame also drops the body one more pixel, by 1, 2 and 3, while the shadow drawn before
    // it widens from 6 to 8 as the body flattens out.
    b.Blit(lying.Rotated(angles[i], {10.0f, 11.0f}), 0, i + 1);
    engine::MakeSprite(look.kind + "_dead_" + std::to_string(i), b);
  }
}

void PaintProjectiles() {
  // The straight bolt: a hot streak pointing along +x.
  for (int i = 0; i < 2; ++i) {
    Bitmap b(10, 6);
    b.FillEllipse(6, 3, 3, 2, Rgba(255, 160, 60));
    b.FillEllipse(7, 3, 1, 1, Rgba(255, 250, 200));
    // The tail starts at row 2 in one frame and row 4 in the other but ends at row 3 in both, so
    // it flickers behind a steady head.
    b.Line(0, 3 + (i ? 1 : -1), 4, 3, Rgba(255, 110, 40, 160));
    engine::MakeSprite("enemy_bolt_" + std::to_string(i), b);
  }
  // The homing orb: a violet wisp that pulses.
  for (int i = 0; i < 2; ++i) {
    Bitmap b(10, 10);
    b.FillCircle(5, 5, 3 + i, Rgba(150, 80, 230, 120));
    b.FillCircle(5, 5, 2, Rgba(210, 160, 255));
    b.Set(5, 5, Rgba(255, 255, 255));
    engine::MakeSprite("enemy_orb_" + std::to_string(i), b);
  }
  // The lightning: a warning ring on the ground, then the bolt from above.
  for (int i = 0; i < 3; ++i) {
    Bitmap b(24, 40);
    // The ring tightens from 8 to 6 while its alpha climbs 80, 130, 180, which builds up to the
    // strike. Both lightning clips use the same canvas size and ground point (12, 36), so the spot
    // stays put when one follows the other.
    b.FillEllipse(12, 36, 8 - i, 2, Rgba(120, 190, 255, static_cast<std::uint8_t>(80 + 50 * i)));
    engine::MakeSprite("enemy_lightning_warn_" + std::to_string(i), b);
  }
  for (int i = 0; i < 2; ++i) {
    Bitmap b(24, 40);
    b.FillEllipse(12, 36, 9, 3, Rgba(200, 230, 255, 200));
    int x = 12;
    for (int y = 0; y < 36; y += 4) {
      // Cycles through 9, 12 and 15. Frame 0 visits them in that order and frame 1 starts at 12,
      // so the two zigzags differ. Each segment begins where the last one ended, and the final one
      // reaches row 36 on the ground.
      const int nx = 12 + ((y / 4 + i) % 3 - 1) * 3;
      b.Line(x, y, nx, y + 4, Rgba(240, 250, 255));
      b.Line(x + 1, y, nx + 1, y + 4, Rgba(140, 200, 255));
      x = nx;
    }
    engine::MakeSprite("enemy_lightning_strike_" + std::to_string(i), b);
  }
  // The explosion: a growing fireball.
  for (int i = 0; i < 4; ++i) {
    Bitmap b(32, 32);
    // Radii are 5, 8, 11 and 14, so the largest ball still fits the 32-pixel canvas. The core is
    // two thirds of that, rounded down (3, 5, 7, 9), and fades faster than the outer fire.
    const int r = 5 + i * 3;
    b.FillCircle(16, 16, r, Rgba(255, 120, 30, static_cast<std::uint8_t>(230 - i * 40)));
    b.FillCircle(16, 16, r * 2 / 3, Rgba(255, 210, 80, static_cast<std::uint8_t>(240 - i * 50)));
    engine::MakeSprite("enemy_boom_" + std::to_string(i), b);
  }
  // Remains: a dark stain with a few bones.
  {
    Bitmap b(16, 10);
    b.FillEllipse(8, 6, 7, 3, Rgba(40, 20, 24, 170));
    b.Line(3, 5, 8, 7, Rgba(220, 215, 200));
    b.Line(9, 4, 13, 6, Rgba(220, 215, 200));
    b.FillCircle(11, 3, 1, Rgba(230, 225, 210));
    engine::MakeSprite("enemy_remains", b);
  }
  // A hit spark for melee strikes.
  for (int i = 0; i < 2; ++i) {
    Bitmap b(8, 8);
    const Rgba c = i ? Rgba(255, 230, 150) : Rgba(255, 255, 255);
    b.Line(0, 0, 7, 7, c);
    b.Line(7, 0, 0, 7, c);
    if (!i) b.FillCircle(4, 4, 1, c);
    engine::MakeSprite("enemy_hit_spark_" + std::to_string(i), b);
  }
}
}  // namespace

void EnsureEnemyArt() {
  static bool painted = false;
  if (painted) return;
  painted = true;
  const std::vector<Look> looks = {
      {"charger", Rgba(190, 60, 50), Rgba(110, 30, 30), Rgba(255, 230, 120), Rgba(230, 220, 200), Feature::Horns},
      {"caster", Rgba(70, 110, 190), Rgba(40, 60, 110), Rgba(200, 240, 255), Rgba(40, 50, 90), Feature::Hood},
      {"warlock", Rgba(110, 60, 150), Rgba(60, 30, 90), Rgba(240, 200, 255), Rgba(200, 120, 255), Feature::Staff},
      {"guard", Rgba(120, 120, 110), Rgba(70, 70, 65), Rgba(255, 200, 80), Rgba(170, 130, 60), Feature::Shield},
      {"healer", Rgba(90, 180, 110), Rgba(40, 110, 60), Rgba(255, 255, 255), Rgba(255, 230, 90), Feature::Halo},
      {"drainer", Rgba(60, 50, 60), Rgba(30, 20, 30), Rgba(255, 60, 90), Rgba(170, 40, 80), Feature::Spikes,
       Rgba(225, 105, 150)},
  };
  for (const Look& look : looks) PaintEnemy(look);
  PaintProjectiles();
}
