#pragma once
// The pixel art of the player, the sword, the training dummies and the training ground, painted by our code and
// registered in the sprite library under the names the animation files use. Each call paints once.
void EnsurePlayerSprites();
void EnsureSwordSprites();
void EnsureDummySprites();
void EnsureTrainingGroundSprites();
