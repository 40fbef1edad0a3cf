#include "content/art/boss_art.h"

#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

namespace {
using engine::Bitmap;
using engine::Rgba;

enum class Pose { Idle, Move, Alert, Windup, Strike, Cast, Stun, Dead };

constexpr int kSize = 32;
const Rgba kShadow(0, 0, 0, 100);

/// Eyes that glare in a fight and go out in a stun.
Rgba Eyes(Pose pose, Rgba calm) {
  if (pose == Pose::Alert || pose == Pose::Windup || pose == Pose::Strike || pose == Pose::Cast)
    return Rgba(255, 90, 40);
  return calm;
}

void StunStars(Bitmap& b, int cx, int y, int frame) {
  const Rgba star(255, 240, 90);
  for (int i = 0; i < 3; ++i) {
    const int x = cx - 6 + ((i * 6 + frame * 2) % 13);
    b.Set(x, y + (i % 2), star);
    b.Set(x - 1, y + (i % 2), star.Shade(-0.3f));
  }
}

// The rock brute: a hunched heap of stone on two stumps, a small horned head sunk between its shoulders, fists
// as big as its head, and embers glowing in the cracks.
Bitmap PaintBrute(Pose pose, int frame) {
  const Rgba stone(128, 112, 96), dark(78, 66, 58), light(170, 156, 134), ember(255, 140, 40), horn(222, 210, 180);
  Bitmap b(kSize, kSize);
  const int bob = (pose == Pose::Idle || pose == Pose::Alert) ? frame % 2 : 0;
  const int step = pose == Pose::Move ? (frame % 2 ? 2 : -2) : 0;
  const int lean = pose == Pose::Strike ? 2 : (pose == Pose::Windup ? -2 : 0);
  const int cx = 16 + lean, cy = 17 + bob;
  b.FillEllipse(16, 29, 11, 2, kShadow);
  // Legs: two stumps.
  b.FillRect(cx - 7 + step, 24, 5, 5, dark);
  b.FillRect(cx + 2 - step, 24, 5, 5, dark);
  // Body: a wide boulder with a lighter belly plate.
  b.FillEllipse(cx, cy, 10, 8, stone);
  b.FillEllipse(cx + 1, cy + 2, 6, 4, light);
  // Cracks with embers in them.
  b.Line(cx - 6, cy - 3, cx - 3, cy + 1, ember);
  b.Line(cx - 3, cy + 1, cx - 4, cy + 4, ember.Shade(-0.2f));
  b.Line(cx + 5, cy - 4, cx + 7, cy, ember);
  // Head, sunk between the shoulders, with two stone horns.
  const int hx = cx + 2, hy = cy - 8;
  b.FillEllipse(hx, hy, 4, 3, stone.Shade(-0.1f));
  b.Line(hx - 3, hy - 2, hx - 5, hy - 6, horn);
  b.Line(hx + 3, hy - 2, hx + 5, hy - 6, horn);
  if (pose == Pose::Stun) {
    b.Line(hx - 1, hy - 1, hx + 1, hy + 1, Rgba(40, 30, 30));
    b.Line(hx + 1, hy - 1, hx - 1, hy + 1, Rgba(40, 30, 30));
    StunStars(b, hx, 2, frame);
  } else {
    const Rgba eye = Eyes(pose, Rgba(255, 200, 90));
    b.FillRect(hx, hy - 1, 2, 2, eye);
    b.FillRect(hx + 3, hy - 1, 1, 2, eye);
  }
  // Fists: hanging low, raised over the head for the wind-up, slammed down in front for the strike.
  int fy = cy + 3, fxFront = cx + 10, fxBack = cx - 10;
  if (pose == Pose::Windup) fy = cy - 9;
  if (pose == Pose::Strike || pose == Pose::Cast) {
    fy = cy + 7;
    fxFront = cx + 12;
  }
  b.FillCircle(fxBack, fy, 3, dark);
  b.FillCircle(fxFront, fy, 4, stone);
  b.FillRect(fxFront - 2, fy - 1, 4, 1, light);
  if (pose == Pose::Strike || pose == Pose::Cast) {
    // The ground breaks where the fist lands.
    b.Line(fxFront - 4, 29, fxFront + 4, 30, ember);
    b.Line(fxFront, 27, fxFront + 3, 31, ember.Shade(-0.3f));
  }
  b.Outline(Rgba(24, 18, 16), false);
  b.TopLight(0.2f);
  if (pose == Pose::Dead) b.Multiply(Rgba(130, 125, 130));
  return b;
}

// The storm caller: a tall hooded figure in a star-stitched robe, a staff crowned with a crackling orb, and
// three runes circling its head.
Bitmap PaintCaller(Pose pose, int frame) {
  const Rgba robe(40, 52, 112), fold(26, 32, 78), trim(236, 196, 92), skin(24, 20, 40), orb(130, 220, 255);
  Bitmap b(kSize, kSize);
  const int bob = (pose == Pose::Idle || pose == Pose::Alert || pose == Pose::Move) ? frame % 2 : 0;
  const int cx = 15, top = 6 + bob;
  b.FillEllipse(16, 29, 9, 2, kShadow);
  // Robe: a bell widening to the ground, trimmed in gold, hovering a little.
  for (int y = top + 6; y <= 27; ++y) {
    const int half = 3 + (y - top - 6) / 2;
    b.FillRect(cx - half, y, 2 * half + 1, 1, y % 4 == 0 ? fold : robe);
  }
  b.FillRect(cx - 10, 27, 21, 1, trim);
  b.Line(cx, top + 8, cx, 26, trim.Shade(-0.25f));
  // Stars stitched on the robe.
  b.Set(cx - 4, 20, trim);
  b.Set(cx + 5, 23, trim);
  b.Set(cx + 2, 16, trim);
  // Hood and the face in its shadow.
  b.FillEllipse(cx, top + 4, 5, 5, robe.Shade(0.1f));
  b.FillEllipse(cx + 1, top + 5, 3, 3, skin);
  if (pose == Pose::Stun) {
    b.Line(cx, top + 4, cx + 2, top + 6, orb);
    b.Line(cx + 2, top + 4, cx, top + 6, orb);
    StunStars(b, cx, 0, frame);
  } else {
    const Rgba eye = Eyes(pose, orb);
    b.Set(cx, top + 5, eye);
    b.Set(cx + 2, top + 5, eye);
  }
  // The staff, raised high to cast.
  const bool raised = pose == Pose::Cast || pose == Pose::Windup || pose == Pose::Strike;
  const int sx = cx + 8, sTop = raised ? 1 : 6;
  b.Line(sx, 27, sx, sTop + 2, Rgba(110, 80, 50));
  const int glow = 2 + (raised ? frame % 2 + 1 : 0);
  b.FillCircle(sx, sTop + 1, glow, orb.Shade(-0.2f));
  b.FillCircle(sx, sTop + 1, 1, Rgba(240, 250, 255));
  if (raised) {
    // Sparks jumping off the orb.
    b.Line(sx - 3, sTop - 1 + frame % 2, sx - 6, sTop + 2, orb);
    b.Line(sx + 2, sTop + 3, sx + 4, sTop + 6 - frame % 2, orb);
  }
  // Runes circling the head (they fall with the caller).
  if (pose != Pose::Dead) {
    const int spin = frame % 3;
    const int rx[3] = {cx - 8, cx - 3, cx + 4}, ry[3] = {top + 2, top - 3, top + 1};
    for (int i = 0; i < 3; ++i) {
      const int k = (i + spin) % 3;
      b.StrokeRect(rx[k], ry[k], 3, 3, Rgba(200, 170, 255));
    }
  }
  b.Outline(Rgba(150, 200, 255, 200), false);  // a faint storm light round it, so it reads on a dark floor
  b.TopLight(0.15f);
  if (pose == Pose::Dead) b.Multiply(Rgba(140, 140, 150));
  return b;
}

using Painter = Bitmap (*)(Pose, int);

void Register(const std::string& boss, Painter paint, const char* clip, Pose pose, int frames) {
  for (int i = 0; i < frames; ++i) engine::MakeSprite(boss + "_" + clip + "_" + std::to_string(i), paint(pose, i));
}

void PaintBoss(const std::string& boss, Painter paint) {
  Register(boss, paint, "idle", Pose::Idle, 2);
  Register(boss, paint, "move", Pose::Move, 2);
  Register(boss, paint, "alert", Pose::Alert, 2);
  Register(boss, paint, "windup", Pose::Windup, 1);
  Register(boss, paint, "strike", Pose::Strike, 1);
  Register(boss, paint, "cast", Pose::Cast, 2);
  Register(boss, paint, "stun", Pose::Stun, 3);
  // Dead: it sinks to the ground over three frames.
  const Bitmap lying = paint(Pose::Dead, 0);
  const float angles[] = {30.0f, 60.0f, 90.0f};
  for (int i = 0; i < 3; ++i) {
    Bitmap b(kSize, kSize);
    b.FillEllipse(16, 29, 10 + i, 2, kShadow);
    b.Blit(lying.Rotated(angles[i], {16.0f, 18.0f}), 0, i + 2);
    engine::MakeSprite(boss + "_dead_" + std::to_string(i), b);
  }
}
}  // namespace

void EnsureBossArt() {
  static bool painted = false;
  if (painted) return;
  painted = true;
  PaintBoss("boss_brute", PaintBrute);
  PaintBoss("boss_caller", PaintCaller);
}
