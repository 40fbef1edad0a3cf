#pragma once
// The pixel art of the five weapon sets: each weapon drawn pointing right with its grip on the pivot, the trails
// the attack animations play on "Base", the skill effects and projectiles, and the aiming arrow. Painted once.
void EnsureWeaponSetArt();
