/*
 * Turns a distance into a volume and applies it, with -1 standing for out of earshot.
 */
#include "effects/trap_sound.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"

float TrapSoundVolume(float distance, float soundDistance) {
  const float d = std::ceil(distance);
  // Written as a negation so that a NaN distance also ends here.
  if (!(d < soundDistance)) return -1.0f;
  const auto digits = static_cast<float>(std::to_string(static_cast<long long>(d)).size());
  // A distance of 3.2 becomes 4, giving 1 - 4 / 20 = 0.8; 12 gives 1 - 12 / 30 = 0.6.
  return 1.0f - d / (10.0f * digits + 10.0f);
}

void ApplyTrapSoundVolume(engine::AudioSource* source, glm::vec3 trap, glm::vec3 player, float soundDistance) {
  const float volume = TrapSoundVolume(glm::distance(trap, player), soundDistance);
  if (!source || volume < 0.0f) return;
  source->SetEnabled(true);
  source->SetVolume(volume);
}
