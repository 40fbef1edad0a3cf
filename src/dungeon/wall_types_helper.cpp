/*
 * Fills the lookup tables that sort neighbour masks into wall shapes. No corner table holds a mask
 * with the down bit (0b00001000) set, so a corner cell with floor directly below matches nothing
 * and keeps whatever the basic pass painted there.
 */
#include "dungeon/wall_types_helper.h"

// Written in binary so each entry reads as its neighbours: 0b1100 is "floor above and to the right".
const WallMaskSet WallTypesHelper::wallTop = {0b1111, 0b0110, 0b0011, 0b0010, 0b1010, 0b1100, 0b1110, 0b1011, 0b0111};
const WallMaskSet WallTypesHelper::wallSideLeft = {0b0100};
const WallMaskSet WallTypesHelper::wallSideRight = {0b0001};
const WallMaskSet WallTypesHelper::wallBottm = {0b1000};
const WallMaskSet WallTypesHelper::wallFull = {0b1101, 0b0101, 0b1001};

// Down, down-left and left are clear in every entry: 0b11100000 is floor above, upper right and
// right.
const WallMaskSet WallTypesHelper::wallInnerCornerDownLeft = {
    0b11110001, 0b11100000, 0b11110000, 0b11100001, 0b10100000, 0b01010001, 0b11010001, 0b01100001, 0b11010000,
    0b01110001, 0b00010001, 0b10110001, 0b10100001, 0b10010000, 0b00110001, 0b10110000, 0b00100001, 0b10010001};

// The list above mirrored left to right: 0b11100000 there is 0b10000011 here.
const WallMaskSet WallTypesHelper::wallInnerCornerDownRight = {
    0b11000111, 0b11000011, 0b10000011, 0b10000111, 0b10000010, 0b01000101, 0b11000101, 0b01000011, 0b10000101,
    0b01000111, 0b01000100, 0b11000110, 0b11000010, 0b10000100, 0b01000110, 0b10000110, 0b11000100, 0b01000010};

// Floor at the upper right alone, so the cell sits at the room's lower-left corner.
const WallMaskSet WallTypesHelper::wallDiagonalCornerDownLeft = {0b01000000};
const WallMaskSet WallTypesHelper::wallDiagonalCornerDownRight = {0b00000001};
const WallMaskSet WallTypesHelper::wallDiagonalCornerUpLeft = {0b00010000, 0b01010000};
const WallMaskSet WallTypesHelper::wallDiagonalCornerUpRight = {0b00000100, 0b00000101};

// Each entry has floor on the right or lower right and also on the left or lower left.
const WallMaskSet WallTypesHelper::wallFullEightDirections = {
    0b00010100, 0b11100100, 0b10010011, 0b01110100, 0b00010111, 0b00010110, 0b00110100, 0b00010101,
    0b01010100, 0b00010010, 0b00100100, 0b00010011, 0b01100100, 0b10010111, 0b11110100, 0b10010110,
    0b10110100, 0b11100101, 0b11010011, 0b11110101, 0b11010111, 0b01110101, 0b01010111, 0b01100101,
    0b01010011, 0b01010010, 0b00100101, 0b00110101, 0b01010110, 0b11010101, 0b11010100, 0b10010101};

const WallMaskSet WallTypesHelper::wallBottmEightDirections = {0b01000001};
