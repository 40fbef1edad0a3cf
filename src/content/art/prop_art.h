#pragma once
// The dungeon props' pixel art (crates, barrels, a table, torches, rubble, spikes, spawn runes, portals),
// painted by code and registered in the sprite library under "prop_<name>".

/// Paints and registers every prop sprite (once; later calls do nothing).
void EnsurePropArt();
