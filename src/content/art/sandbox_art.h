#pragma once
// The sandbox room's pixel art, painted by our code and registered in the sprite library under the names its
// animation file and tiles use: slate floor, brick walls, a wall torch, the red-hooded wanderer, a slime,
// crates and a barrel, and the small icons its help text shows inline. Paints once.
void EnsureSandboxSprites();
