#pragma once
// The game's icon, for the applications menu: a sword over the torch-lit stone of the dungeon, painted as pixel art
// on a 32 x 32 grid like the rest of the game's art and scaled to each size the desktop asks for.
#include "engine/render/bitmap.h"

/// The side of the grid the icon is painted on.
inline constexpr int kIconGrid = 32;

/// The icon at `size` x `size` pixels (1 and up): whole multiples of the grid keep the pixels sharp; other sizes
/// are averaged down from the nearest multiple that divides evenly.
engine::Bitmap PaintIcon(int size);
