/*
 * Builds clips from a file path or from float samples, and makes the SDL_mixer chunk only when
 * chunk() is first called. Creation settles just the name and length, so a clip can be timed
 * without an open mixer. Synthesized samples are first encoded as an in-memory WAV, so both kinds
 * end in SDL_mixer's own loader.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/data/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Seconds of a RIFF/WAVE file from its fmt and data chunk headers; 0 when it is not one we can read.
float WavLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
  std::uint32_t byteRate = 0;
  char header[8];
  // Unwanted chunks are skipped by size; RIFF pads odd sizes to even, so a 5-byte body skips 6.
  // Length is data size over byte rate: 176400 bytes at 88200 per second give 2 s. A data chunk
  // met before fmt finds the rate still 0 and yields 0.
  while (in.read(header, 8)) {
    std::uint32_t size;
    std::memcpy(&size, header + 4, 4);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return 0;
      std::memcpy(&byteRate, fmt + 8, 4);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(header, "data", 4) == 0) {
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

void PutU32(std::vector<unsigned char>& b, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}
void PutU16(std::vector<unsigned char>& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// Our samples as an in-memory 16-bit mono WAV file, so SDL_mixer converts them to the device format itself.
std::vector<unsigned char> EncodeWav(const std::vector<float>& samples, int rate) {
  std::vector<unsigned char> b;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  b.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) b.push_back(static_cast<unsigned char>(c));
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not the full 44-byte header.
  PutU32(b, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, static_cast<std::uint32_t>(rate));
  PutU32(b, static_cast<std::uint32_t>(rate * 2));
  PutU16(b, 2);
  PutU16(b, 16);
  for (char c : std::string_view("data")) b.push_back(static_cast<unsigned char>(c));
  PutU32(b, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the product within int16 range; -1 becomes -32767.
    auto v = static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(b, static_cast<std::uint16_t>(v));
  }
  return b;
}

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = std::filesystem::path(path).is_absolute() ? path : files::AssetPath(path);
  clip->name_ = std::filesystem::path(path).stem().string();
  float len = WavLength(clip->path_);
  // An OGG or missing file measures 0 and is given 1 s, since AudioRecorder would end a
  // zero-length voice at once.
  clip->length_ = len > 0 ? len : 1.0f;
  if (!files::Exists(clip->path_))
    log::Error("Sound file {0} not found; the clip '{1}' will stay silent", clip->path_, clip->name_);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = std::max(1, sampleRate);
  // Must come before the move below empties samples; 22050 samples at 44100 Hz give 0.5 s.
  clip->length_ = static_cast<float>(samples.size()) / static_cast<float>(clip->sampleRate_);
  clip->samples_ = std::move(samples);
  return clip;
}

Mix_Chunk* AudioClip::chunk() const {
  // A failure is remembered like a success, so a bad clip is tried and logged once, not at every
  // play.
  if (chunk_ || chunkFailed_) return chunk_;
  if (synthesized()) {
    pcm_ = EncodeWav(samples_, sampleRate_);
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(pcm_.data(), static_cast<int>(pcm_.size())), 1);
  } else {
    chunk_ = Mix_LoadWAV(path_.c_str());
  }
  // The loaded chunk has an audio buffer of its own, so the encoded bytes can go.
  pcm_.clear();
  pcm_.shrink_to_fit();
  if (!chunk_) {
    chunkFailed_ = true;
    log::Error("Cannot load sound '{0}' ({1}): {2}", name_, synthesized() ? "synthesized" : path_, Mix_GetError());
  }
  return chunk_;
}

}  // namespace engine
