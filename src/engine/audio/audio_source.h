#pragma once
// AudioSource: the component that plays a clip for its object.
#include "engine/audio/audio.h"
#include "engine/object/component.h"

namespace engine {

/// Plays one clip at a time for its game object. Disabled sources (or sources on inactive objects) do not
/// play; disabling one stops its sound.
class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  /// Sets the clip to play next; a playing sound goes on until stopped.
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  /// In [0, 1]; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Starts the clip when the source becomes enabled (default off).
  bool playOnAwake = false;
  /// Which of the player's volumes applies (music sources say so).
  AudioBus bus = AudioBus::Effects;

  /// Starts the clip from its beginning (restarting it if it plays). Logs a warning and does nothing when the
  /// source is disabled; does nothing without a clip.
  void Play();
  /// Plays another clip over whatever is playing (not looped, not tracked by isPlaying).
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void Stop();
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  VoiceId voice_ = 0;
};

}  // namespace engine
