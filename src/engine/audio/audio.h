#pragma once
// The audio service: plays clips through a backend (SDL2_mixer, or the silent recorder used headless).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/object/object.h"
#include "engine/object/service.h"

namespace engine {

class GameObject;

/// Handle of one playing sound; 0 is "nothing".
using VoiceId = std::uint64_t;

/// The two volumes a player sets apart: the music loops and every other sound.
enum class AudioBus { Effects, Music };

/// Where sound goes. Volumes are in [0, 1].
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// Whether the voice is sounding now: a voice switched to looping counts only once its next pass has really
  /// started, never on the strength of its loop flag.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// Applies to a voice already playing: switched on it plays on past its end, switched off it ends with the
  /// pass now playing.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  /// Once per frame (the silent backend ends voices whose clip has run out).
  virtual void Tick(float /*unscaledTime*/) {}
};

/// One recorded play.
struct PlayRecord {
  std::string clip;        ///< the clip's name
  Ref<GameObject> source;  ///< the object whose AudioSource played it (empty for PlayClip calls)
  std::string sourceName;  ///< that object's name at the time of the play
  float time = 0;          ///< game time of the play
  float volume = 1;
  bool loop = false;
};

/// The headless backend: makes no sound, keeps every voice "playing" for its clip's length (unscaled time;
/// looped voices until stopped) and records every play so tests can assert on what was heard. A loop change
/// on a playing voice applies as on the mixer: switched on, it plays on; switched off, its current pass is
/// its last.
class AudioRecorder final : public AudioBackend {
 public:
  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Tick(float unscaledTime) override;

  /// The plays since the last Clear, oldest first, up to the most recent kKeptPlays .. 2 × kKeptPlays of them (a
  /// long run would otherwise keep every sound it ever made).
  const std::vector<PlayRecord>& plays() const { return plays_; }
  /// How many plays of the clip with this name were recorded since the last Clear (all of them, also those the
  /// list above no longer holds).
  int Count(std::string_view clipName) const;
  /// How many plays were recorded since the last Clear.
  std::size_t total() const { return total_; }
  void Clear();

  static constexpr std::size_t kKeptPlays = 4096;

 private:
  friend class Audio;
  struct Voice {
    VoiceId id;
    float startedAt;  // unscaled time
    float endsAt;     // unscaled time: the end of the pass now playing (a looping voice starts another)
    bool loop;
    float volume;
    float length;
  };
  void Record(PlayRecord r);
  std::vector<PlayRecord> plays_;
  std::map<std::string, int, std::less<>> counts_;  // one entry per clip name: a few dozen
  std::size_t total_ = 0;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  float now_ = 0;
};

/// The engine's audio service. Headless by default (an AudioRecorder); the window installs the mixer.
class Audio final : public Service {
 public:
  Audio();
  ~Audio() override;

  AudioBackend& backend() { return *backend_; }
  /// The recorder when the silent backend is in use, otherwise nullptr.
  AudioRecorder* recorder() { return recorder_; }
  /// Replaces the backend; voices of the old one are stopped.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  /// Plays a clip (the AudioSource path records its object) on a bus. Null clips play nothing and return 0.
  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, GameObject* source, AudioBus bus = AudioBus::Effects);
  /// Changes a playing voice's own volume (the bus and master volumes still apply on top).
  void SetVoiceVolume(VoiceId voice, float volume);
  /// A fire-and-forget sound not tied to a source.
  VoiceId PlayClip(const AudioClipPtr& clip, float volume = 1.0f) { return Play(clip, volume, false, nullptr); }

  /// Master volume in [0, 1], applied on top of each voice's volume.
  float masterVolume() const { return master_; }
  void SetMasterVolume(float v);
  /// A bus's volume in [0, 1]; changing it reaches the voices already playing on it (a music loop).
  float busVolume(AudioBus bus) const { return bus_[static_cast<int>(bus)]; }
  void SetBusVolume(AudioBus bus, float v);
  /// What the backend is given for a voice of `volume` on `bus`.
  float OutputVolume(float volume, AudioBus bus) const;

  void PollInput() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  AudioRecorder* recorder_ = nullptr;
  void Reapply();
  float master_ = 1.0f;
  float bus_[2] = {1.0f, 1.0f};
  struct Voice {
    VoiceId id;
    AudioBus bus;
    float volume;
  };
  // Voices that may still be playing, so volume changes reach them.
  std::vector<Voice> voices_;
};

/// Opens the SDL2_mixer device (44.1 kHz stereo) and makes it the audio backend. If the device cannot be
/// opened, logs one warning and keeps the silent recorder. Returns whether real sound is on.
bool InstallMixerAudio();

}  // namespace engine
