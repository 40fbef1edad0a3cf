/*
 * Gives a game object one tracked sound: voice_ holds the handle from the last Play, and loop,
 * volume and stop calls reach that voice through the Audio service. The handle stays set when a
 * clip runs out by itself, which is harmless because the backends ignore ids they no longer hold.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"

namespace engine {
namespace {
Audio& AudioService() { return Engine::Get().service<Audio>(); }
}  // namespace

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) AudioService().backend().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) AudioService().SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!alive()) return;
  if (!isActiveAndEnabled()) {
    log::Warning("Cannot play a disabled audio source on '{0}'", name());
    return;
  }
  if (!clip_) return;
  // Otherwise the old voice would play on with no handle left to stop it.
  Stop();
  voice_ = AudioService().Play(clip_, volume_, loop_, &gameObject(), bus);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!alive() || !clip) return;
  if (!isActiveAndEnabled()) {
    log::Warning("Cannot play a disabled audio source on '{0}'", name());
    return;
  }
  // The returned id is dropped, so Stop and SetVolume cannot reach this sound. Volume 0.5 with
  // scale 0.5 plays at 0.25 before bus and master.
  AudioService().Play(clip, volume_ * volumeScale, false, &gameObject(), bus);
}

void AudioSource::Stop() {
  if (voice_) {
    if (auto* audio = Engine::Get().findService<Audio>()) audio->backend().Stop(voice_);
    voice_ = 0;
  }
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  auto* audio = Engine::Get().findService<Audio>();
  return audio && audio->backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
