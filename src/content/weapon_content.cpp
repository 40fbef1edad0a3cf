// The sounds the weapon data files name, made by our synthesizer, and the weapon component kinds the
// generators create by name.
#include "engine/audio/synth.h"
#include "weapons/weapon_generator.h"
#include "weapons/weapon_sounds.h"

namespace {

using engine::synth::Voice;
using engine::synth::Wave;

// Layers a falling noise sweep with a quieter triangle ring that ends sooner. Pitch scales the
// frequencies but not the duration: at pitch 0.8 and length 0.26 the noise falls from 1920 to 560
// Hz, and the ring lasts 0.156 s.
engine::AudioClipPtr Swing(const char* name, float pitch, float length) {
  Voice whoosh;
  whoosh.wave = Wave::Noise;
  whoosh.startHz = 2400 * pitch;
  whoosh.endHz = 700 * pitch;
  whoosh.seconds = length;
  whoosh.volume = 0.55f;
  whoosh.envelope = {0.02f, length * 0.5f, 0.4f, 0.06f};
  Voice ring;
  ring.wave = Wave::Triangle;
  ring.startHz = 900 * pitch;
  ring.endHz = 500 * pitch;
  ring.seconds = length * 0.6f;
  ring.volume = 0.18f;
  return engine::synth::Make(name, {whoosh, ring});
}

struct WeaponContent {
  WeaponContent() {
    RegisterWeaponComponentKinds();
    WeaponSounds::Register("sword_swing_1", Swing("sword_swing_1", 1.0f, 0.16f));
    WeaponSounds::Register("sword_swing_2", Swing("sword_swing_2", 1.15f, 0.16f));
    WeaponSounds::Register("sword_swing_3", Swing("sword_swing_3", 0.8f, 0.26f));
    Voice charge;
    charge.wave = Wave::Sine;
    charge.startHz = 300;
    charge.endHz = 1200;
    charge.seconds = 0.3f;
    charge.volume = 0.35f;
    WeaponSounds::Register("skill_flash", engine::synth::Make("skill_flash", {charge}));
  }
};
// Constructing this object during static initialization does the registering. The order against
// globals in other source files is unspecified, so the registries it fills must already work on
// first use.
const WeaponContent registered;

}  // namespace
