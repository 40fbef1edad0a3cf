#pragma once
// A sound the game can play: a WAV/OGG file from the assets, or samples our own synthesizer made.
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// One playable sound. Clips are shared read-only (std::shared_ptr<const AudioClip>); the mixer backend
/// turns them into SDL_mixer chunks on first play and keeps them for the clip's lifetime.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// A clip backed by a WAV or OGG file; `path` is absolute or relative to the asset folder.
  /// The file is read when the mixer first plays it; the name is the file's stem ("hit" for "sfx/hit.wav").
  static std::shared_ptr<AudioClip> FromFile(const std::string& path);
  /// A clip of mono samples in [-1, 1] at `sampleRate` Hz (what the synthesizer makes).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate = 44100);

  const std::string& name() const { return name_; }
  /// Full path of a file clip, empty for synthesized ones.
  const std::string& path() const { return path_; }
  bool synthesized() const { return path_.empty(); }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  /// Length in seconds: exact for synthesized clips and WAV files, 1 s when a file's length cannot be read.
  float length() const { return length_; }

  /// The SDL_mixer chunk (made on first use; needs an open mixer). nullptr and one error line if it fails.
  Mix_Chunk* chunk() const;

 private:
  AudioClip() = default;
  std::string name_;
  std::string path_;
  std::vector<float> samples_;
  int sampleRate_ = 44100;
  float length_ = 0;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable bool chunkFailed_ = false;
  mutable std::vector<unsigned char> pcm_;  // converted samples the chunk points into
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
