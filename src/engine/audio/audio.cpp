#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/base/log.h"
#include "engine/object/time.h"

namespace engine {
namespace {

constexpr int kMixerChannels = 32;

/// SDL2_mixer: one voice per mixer channel; a voice id stays valid only while its channel plays it.
/// SDL_mixer fixes a channel's loop count when it starts, so a loop change on a playing voice is carried out
/// here: switching looping off lets the current pass finish, switching it on restarts the clip on the same
/// channel (and voice id) once the pass that was meant to be the last has ended. That restart is made before
/// anything can see or take the channel: before every play (which would pick the freed channel for another
/// sound) and every question about a voice, as well as each frame.
class MixerAudio final : public AudioBackend {
 public:
  MixerAudio() {
    Mix_AllocateChannels(kMixerChannels);
    voices_.assign(kMixerChannels, Voice{});
  }
  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = clip ? clip->chunk() : nullptr;
    if (!chunk) return 0;
    RestartEndedLoops();
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      // Every channel busy: drop the oldest sound rather than the new one.
      Mix_HaltChannel(oldest_);
      channel = Mix_PlayChannel(oldest_, chunk, loop ? -1 : 0);
      oldest_ = (oldest_ + 1) % kMixerChannels;
      if (channel < 0) return 0;
    }
    Mix_Volume(channel, ToMixer(volume));
    const VoiceId id = (next_++ << 8) | static_cast<VoiceId>(channel);
    voices_[static_cast<std::size_t>(channel)] = {id, clip, loop, loop, SDL_GetTicks()};
    return id;
  }
  void Stop(VoiceId voice) override {
    if (int ch = Channel(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      voices_[static_cast<std::size_t>(ch)] = {};
    }
  }
  bool IsPlaying(VoiceId voice) const override {
    RestartEndedLoops();
    const int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }
  void SetVolume(VoiceId voice, float volume) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
  }
  void SetLoop(VoiceId voice, bool loop) override {
    const int ch = Channel(voice);
    if (ch < 0) return;
    Voice& v = voices_[static_cast<std::size_t>(ch)];
    if (v.loop == loop) return;
    v.loop = loop;
    if (!v.playedLooping) return;  // a one-shot pass switched to looping is restarted by Tick when it ends
    if (loop) {
      Mix_ExpireChannel(ch, -1);  // looping again before the last pass ran out: keep going
    } else {
      // Stop at the end of the pass now playing.
      const Uint32 passMs = std::max<Uint32>(1, static_cast<Uint32>(v.clip->length() * 1000.0f + 0.5f));
      const Uint32 intoPass = (SDL_GetTicks() - v.startedMs) % passMs;
      Mix_ExpireChannel(ch, static_cast<int>(passMs - intoPass));
    }
  }
  void Tick(float) override { RestartEndedLoops(); }

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    bool loop = false;           // what the source asks for now
    bool playedLooping = false;  // what the channel was started with
    Uint32 startedMs = 0;
  };
  // A one-shot pass switched to looping that has run out starts again, looping, on its own channel. Const
  // because no caller can tell: the voice plays on as it was asked to.
  void RestartEndedLoops() const {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
      Voice& v = voices_[ch];
      if (v.id == 0 || !v.loop || v.playedLooping || Mix_Playing(static_cast<int>(ch))) continue;
      Mix_Chunk* chunk = v.clip ? v.clip->chunk() : nullptr;
      if (!chunk || Mix_PlayChannel(static_cast<int>(ch), chunk, -1) < 0) {
        v = {};
        continue;
      }
      v.playedLooping = true;
      v.startedMs = SDL_GetTicks();
    }
  }
  static int ToMixer(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
  int Channel(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto ch = static_cast<std::size_t>(voice & 0xFF);
    return ch < voices_.size() && voices_[ch].id == voice ? static_cast<int>(ch) : -1;
  }
  mutable std::vector<Voice> voices_;
  VoiceId next_ = 1;
  int oldest_ = 0;
};

}  // namespace

// ---- the silent recorder

VoiceId AudioRecorder::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  voices_.push_back({id, now_, now_ + clip->length(), loop, volume, clip->length()});
  return id;
}
void AudioRecorder::Stop(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}
bool AudioRecorder::IsPlaying(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return now_ < v.endsAt;
  return false;
}
void AudioRecorder::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}
void AudioRecorder::SetLoop(VoiceId voice, bool loop) {
  for (Voice& v : voices_) {
    if (v.id != voice || v.loop == loop) continue;
    v.loop = loop;
    // Switched off: the pass now playing is the last one.
    if (!loop && v.length > 0)
      v.endsAt = v.startedAt + std::max(1.0f, std::ceil((now_ - v.startedAt) / v.length)) * v.length;
  }
}
void AudioRecorder::Tick(float unscaledTime) {
  now_ = unscaledTime;
  // A looping voice whose pass has run out starts the next one where the last ended, as the mixer restarts it.
  for (Voice& v : voices_) {
    if (!v.loop || v.length <= 0 || now_ < v.endsAt) continue;
    v.startedAt += std::floor((now_ - v.startedAt) / v.length) * v.length;
    v.endsAt = v.startedAt + v.length;
  }
  std::erase_if(voices_, [&](const Voice& v) { return now_ >= v.endsAt; });
}
int AudioRecorder::Count(std::string_view clipName) const {
  const auto it = counts_.find(clipName);
  return it == counts_.end() ? 0 : it->second;
}
void AudioRecorder::Clear() {
  plays_.clear();
  counts_.clear();
  total_ = 0;
}
void AudioRecorder::Record(PlayRecord r) {
  // Dropping the older half at once keeps each play's cost constant.
  if (plays_.size() >= 2 * kKeptPlays) plays_.erase(plays_.begin(), plays_.end() - kKeptPlays);
  ++total_;
  if (const auto it = counts_.find(r.clip); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(r.clip, 1);
  plays_.push_back(std::move(r));
}

// ---- the service

Audio::Audio() {
  auto rec = std::make_unique<AudioRecorder>();
  recorder_ = rec.get();
  backend_ = std::move(rec);
}
Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  backend_ = std::move(backend);
  voices_.clear();
  recorder_ = dynamic_cast<AudioRecorder*>(backend_.get());
}

VoiceId Audio::Play(const AudioClipPtr& clip, float volume, bool loop, GameObject* source, AudioBus bus) {
  if (!clip) return 0;
  if (recorder_) {
    PlayRecord r;
    r.clip = clip->name();
    r.source = source;
    if (source) r.sourceName = source->name();
    r.time = Time::time();
    r.volume = volume;
    r.loop = loop;
    recorder_->Record(std::move(r));
  }
  const VoiceId id = backend_->Play(clip, OutputVolume(volume, bus), loop);
  if (id) voices_.push_back({id, bus, std::clamp(volume, 0.0f, 1.0f)});
  return id;
}

float Audio::OutputVolume(float volume, AudioBus bus) const {
  return std::clamp(volume, 0.0f, 1.0f) * master_ * busVolume(bus);
}

void Audio::SetVoiceVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.volume = std::clamp(volume, 0.0f, 1.0f);
      backend_->SetVolume(voice, OutputVolume(v.volume, v.bus));
      return;
    }
  backend_->SetVolume(voice, OutputVolume(volume, AudioBus::Effects));
}

void Audio::SetMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  Reapply();
}

void Audio::SetBusVolume(AudioBus bus, float v) {
  bus_[static_cast<int>(bus)] = std::clamp(v, 0.0f, 1.0f);
  Reapply();
}

void Audio::Reapply() {
  for (const Voice& v : voices_) backend_->SetVolume(v.id, OutputVolume(v.volume, v.bus));
}

void Audio::PollInput() {
  backend_->Tick(Time::unscaledTime());
  std::erase_if(voices_, [&](const Voice& v) { return !backend_->IsPlaying(v.id); });
}

bool InstallMixerAudio() {
  Audio& audio = Engine::Get().service<Audio>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning("No sound: SDL audio could not start ({0}); the game runs silent", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning("No sound: the audio device could not be opened ({0}); the game runs silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audio.SetBackend(std::make_unique<MixerAudio>());
  return true;
}

}  // namespace engine
