#pragma once
// The dungeon's tile art, painted by code: a 16 x 16 picture for every variant of every tile array, in one of the
// styles the depths are dressed in. The crypt's pictures are drawn in light greys that each tile's colour tints;
// the deeper styles are drawn in their own colours, which the tile colours only shade (the colour is also what is
// drawn when no picture is registered).
#include <string>

#include "engine/render/bitmap.h"

class DungeonTileSet;

/// The looks of the dungeon's depths: a stone crypt, a mossy cave, basalt over lava, an ice cave.
enum class TileStyle { Crypt, Moss, Basalt, Ice };
/// "crypt", "moss", "basalt" or "ice"; false (out unchanged) for any other name.
bool ParseTileStyle(const std::string& name, TileStyle& out);

/// The picture of one variant of a tile array ("floorTile", "wallTop", ...). Unknown arrays get a plain block.
engine::Bitmap DrawDungeonTile(TileStyle style, const std::string& array, int variant);
/// The same in the crypt's style.
engine::Bitmap DrawDungeonTile(const std::string& array, int variant);
/// The pictures of the styles past the crypt (drawn in cave_tile_art.cpp).
engine::Bitmap DrawCaveTile(TileStyle style, const std::string& array, int variant);

/// Registers a sprite for every tile of the set that names one, under the names the tile renderer looks up
/// (the sprite name for variant 0, "<sprite>_<variant>" for the others). Safe to call again.
void RegisterDungeonTileArt(const DungeonTileSet& tiles, TileStyle style = TileStyle::Crypt);
