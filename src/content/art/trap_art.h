#pragma once
// The pixel art of the traps (spike plate frames, the wall launcher and its arrow),
// painted by our code. Each call paints once.
void EnsureTrapArt();
