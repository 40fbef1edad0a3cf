#pragma once
// Draw orders the scenes and templates share. What lies flat on the ground draws below everything that stands;
// everything that stands (walls, props, characters, chests) shares one order, so the renderer sorts it by feet
// and a character walks behind a barrel or a wall above it and in front of one below it.
namespace draw_order {

inline constexpr int kFloor = -100;
inline constexpr int kCorridor = -99;
/// Flat on the ground: exits, runes, portals, spike plates.
inline constexpr int kGround = -50;
/// Dropped gold and items, above the ground marks.
inline constexpr int kPickup = -40;
/// Walls (row by row), props, characters and chests.
inline constexpr int kStanding = 10;

}  // namespace draw_order
