#pragma once
// The dungeon's tile art, painted by code: a 16 x 16 picture for every variant of every tile array. Pictures are
// drawn in light greys; each tile's colour tints them (and is what is drawn when no picture is registered).
#include <string>

#include "engine/render/bitmap.h"

class DungeonTileSet;

/// The picture of one variant of a tile array ("floorTile", "wallTop", ...). Unknown arrays get a plain block.
engine::Bitmap DrawDungeonTile(const std::string& array, int variant);

/// Registers a sprite for every tile of the set that names one, under the names the tile renderer looks up
/// (the sprite name for variant 0, "<sprite>_<variant>" for the others). Safe to call again.
void RegisterDungeonTileArt(const DungeonTileSet& tiles);
