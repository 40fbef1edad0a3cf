#pragma once
// What a trap does to whatever it catches: as much damage as the floor number, and a push.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

/// The current floor (the player's ItemAttribute 6, read from the object tagged "Player"); 0 without a player.
float TrapDamage(const engine::GameObject* player);
