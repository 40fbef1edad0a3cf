#pragma once
// How loud a trap sounds to the player: near traps are loud, far ones silent.
#include <glm/glm.hpp>

namespace engine {
class AudioSource;
}

/// The trap's volume for a player `distance` away, or a negative value when the trap is out of earshot: the
/// distance is rounded up to a whole number d, and within `soundDistance` the volume is 1 - d / (10 n + 10),
/// n being the number of digits of d.
float TrapSoundVolume(float distance, float soundDistance);
/// Enables `source` at that volume when the player can hear it; leaves it alone otherwise.
void ApplyTrapSoundVolume(engine::AudioSource* source, glm::vec3 trap, glm::vec3 player, float soundDistance);
