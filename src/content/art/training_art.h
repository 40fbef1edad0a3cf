#pragma once
// The pixel art of the player, the sword, the training dummies and the training ground, painted by our code and
// registered in the sprite library under the names the animation files use. Each call paints once.
void EnsurePlayerSprites();
void EnsureSwordSprites();
void EnsureDummySprites();
void EnsureTrainingGroundSprites();

namespace engine {
class Bitmap;
struct Rgba;
}  // namespace engine
/// Paints a crescent between two radii around (cx, cy) over an angle range (degrees, counter-clockwise from +x),
/// shading from `core` at the inner radius to `edge` at the outer one.
void PaintArc(engine::Bitmap& b, float cx, float cy, float inner, float outer, float from, float to, engine::Rgba core,
              engine::Rgba edge);
