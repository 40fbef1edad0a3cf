// The sounds the weapon data files name, made by our synthesizer, and the weapon component kinds the
// generators create by name.
#include "content/registrations.h"
#include "engine/audio/synth.h"
#include "weapons/weapon_generator.h"
#include "weapons/weapon_sounds.h"

namespace {

using engine::synth::Envelope;
using engine::synth::Tone;
using engine::synth::Voice;
using engine::synth::Wave;

void Sound(const char* name, const std::vector<Voice>& voices) {
  WeaponSounds::Register(name, engine::synth::Make(name, voices));
}

// A blade through the air: a falling noise sweep with a faint ring.
void Swing(const char* name, float pitch, float length) {
  Sound(name, {Tone(Wave::Noise, 2400 * pitch, 700 * pitch, length, 0.55f, 0, {0.02f, length * 0.5f, 0.4f, 0.06f}),
               Tone(Wave::Triangle, 900 * pitch, 500 * pitch, length * 0.6f, 0.18f)});
}

}  // namespace

void content::RegisterWeaponContent() {
  RegisterWeaponComponentKinds();
  Swing("sword_swing_1", 1.0f, 0.16f);
  Swing("sword_swing_2", 1.15f, 0.16f);
  Swing("sword_swing_3", 0.8f, 0.26f);
  // The spear: a short hiss and a wooden knock as the shaft drives forward.
  for (int i = 0; i < 3; ++i) {
    const float p = 1.0f + 0.1f * static_cast<float>(i == 1) - 0.15f * static_cast<float>(i == 2);
    Sound(i == 0   ? "spear_thrust_1"
          : i == 1 ? "spear_thrust_2"
                   : "spear_thrust_3",
          {Tone(Wave::Noise, 3600 * p, 1800 * p, 0.08f, 0.45f, 0, {0.005f, 0.04f, 0.3f, 0.04f}),
           Tone(Wave::Square, 180 * p, 120 * p, 0.05f, 0.2f, 0.02f, {0.002f, 0.03f, 0.2f, 0.03f})});
  }
  // The hammer: a slow heave of air, then the deep thud of the head.
  for (int i = 0; i < 2; ++i)
    Sound(i == 0 ? "hammer_heave_1" : "hammer_heave_2",
          {Tone(Wave::Noise, 900, 400, 0.3f, 0.4f, 0, {0.08f, 0.15f, 0.5f, 0.1f}),
           Tone(Wave::Sine, 90.0f - 10.0f * static_cast<float>(i), 45, 0.25f, 0.7f, 0.3f, {0.002f, 0.1f, 0.3f, 0.2f}),
           Tone(Wave::Noise, 500, 200, 0.12f, 0.35f, 0.3f, {0.002f, 0.06f, 0.2f, 0.1f})});
  // The dagger: quick, thin, bright.
  Sound("dagger_slice_1", {Tone(Wave::Noise, 6000, 3000, 0.06f, 0.4f, 0, {0.003f, 0.03f, 0.3f, 0.03f})});
  Sound("dagger_slice_2", {Tone(Wave::Noise, 7000, 3600, 0.05f, 0.4f, 0, {0.003f, 0.03f, 0.3f, 0.03f})});
  Sound("dagger_slice_3", {Tone(Wave::Noise, 5000, 2000, 0.1f, 0.5f, 0, {0.003f, 0.05f, 0.3f, 0.05f}),
                           Tone(Wave::Triangle, 1800, 2400, 0.06f, 0.12f, 0.02f)});
  // The staff: a knock of wood with a chime of the gem.
  for (int i = 0; i < 2; ++i)
    Sound(i == 0 ? "staff_bonk_1" : "staff_bonk_2",
          {Tone(Wave::Square, 220, 160, 0.05f, 0.25f, 0.08f, {0.002f, 0.03f, 0.2f, 0.04f}),
           Tone(Wave::Sine, 1320.0f + 200.0f * static_cast<float>(i), 1320.0f + 200.0f * static_cast<float>(i), 0.2f,
                0.2f, 0.1f, {0.005f, 0.1f, 0.3f, 0.2f})});
  // Skills.
  Sound("skill_charge", {Tone(Wave::Sine, 300, 1200, 0.45f, 0.35f), Tone(Wave::Triangle, 600, 2400, 0.45f, 0.1f)});
  Sound("skill_blood", {Tone(Wave::Sine, 110, 70, 0.3f, 0.5f, 0, {0.05f, 0.1f, 0.6f, 0.2f}),
                        Tone(Wave::Saw, 220, 140, 0.3f, 0.12f, 0.05f)});
  Sound("skill_weak", {Tone(Wave::Square, 1760, 1760, 0.05f, 0.2f), Tone(Wave::Sine, 2637, 2637, 0.25f, 0.25f, 0.04f),
                       Tone(Wave::Noise, 2000, 800, 0.15f, 0.3f, 0.05f)});
  Sound("skill_dash", {Tone(Wave::Noise, 1200, 4000, 0.2f, 0.5f, 0, {0.01f, 0.1f, 0.5f, 0.08f})});
  Sound("skill_lightning", {Tone(Wave::Noise, 8000, 2000, 0.25f, 0.55f, 0.1f, {0.002f, 0.05f, 0.5f, 0.15f}),
                            Tone(Wave::Square, 80, 50, 0.2f, 0.3f, 0.1f), Tone(Wave::Sine, 500, 1500, 0.1f, 0.2f)});
}
