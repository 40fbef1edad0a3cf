#pragma once
// The enemies' and their projectiles' pixel art, painted by code and registered in the sprite library under the
// names the clips of assets/anim/enemies.json and assets/anim/projectiles.json use.

/// Paints and registers every enemy and projectile sprite (once; later calls do nothing).
void EnsureEnemyArt();
