#pragma once
// The bosses' pictures: larger than the enemies they grew from and drawn on their own, one sprite per frame
// named "<boss>_<clip>_<frame>" as the clips of assets/anim/bosses.json use them.

/// Paints every boss sprite once (later calls do nothing).
void EnsureBossArt();
