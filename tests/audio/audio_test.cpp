// Audio sources on the silent recorder, the synthesizer's clips, file clips, and the real mixer on SDL's dummy driver.
#include "engine/audio/audio_source.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "support/engine_fixture.h"

namespace {

using engine::Audio;
using engine::AudioSource;

// Checks what the audio code plays, how loud and for how long, without a sound card. Most fixture
// tests play through AudioSource or Audio::PlayClip, then read what the silent recorder noted. One
// swaps in a backend that remembers volumes, and another installs the real mixer on SDL's dummy
// driver, after which there is no recorder. The synthesizer and file tests need no running engine
// and look at samples and clip lengths directly.
class Sound : public testing_support::EngineTest {
 protected:
  Audio& audio() { return eng().service<Audio>(); }
  // Dereferences the pointer unchecked, so it may be used only while the recorder is the backend;
  // after the mixer is installed the pointer is null.
  engine::AudioRecorder& recorder() { return *audio().recorder(); }
  // A clip of exactly `seconds` of silence at 1 kHz, so lengths are easy to count in 60 fps frames.
  static engine::AudioClipPtr Clip(std::string name, float seconds) {
    // At 1000 samples a second, 0.5 seconds gives 500 samples and lasts 30 frames at 60 fps. The
    // cast drops any fraction of a sample.
    return engine::AudioClip::FromSamples(std::move(name),
                                          std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f), 1000);
  }
};

TEST_F(Sound, HeadlessRunsUseTheRecorder) { ASSERT_NE(audio().recorder(), nullptr); }

TEST_F(Sound, EveryPlayIsRecordedWithClipObjectAndGameTime) {
  engine::GameObject* enemy = engine::CreateGameObject("Enemy1");
  auto* source = enemy->AddComponent<AudioSource>();
  source->SetClip(Clip("hit", 0.5f));
  source->SetVolume(0.7f);
  // Moves game time away from zero, so that a recorded time which was never filled in would be
  // noticed.
  eng().RunFrames(30);
  source->Play();
  source->PlayOneShot(Clip("coin", 0.1f), 0.5f);
  audio().PlayClip(Clip("swing", 0.1f));

  const auto& plays = recorder().plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "hit");
  EXPECT_EQ(plays[0].source.get(), enemy);
  EXPECT_EQ(plays[0].sourceName, "Enemy1");
  EXPECT_FLOAT_EQ(plays[0].time, engine::Time::time());
  EXPECT_GT(plays[0].time, 0.0f);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
  // The one-shot's volume is multiplied by the source's: 0.7 times 0.5 is 0.35.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.35f);
  // PlayClip was called on the audio service directly, so there is no object behind this play.
  EXPECT_EQ(plays[2].source.get(), nullptr);
  EXPECT_EQ(recorder().Count("hit"), 1);
  EXPECT_EQ(recorder().Count("nothing"), 0);
}

TEST_F(Sound, ALongRunKeepsTheRecentPlaysAndCountsEveryOne) {
  // Every sound of a long run once stayed in the record: about a megabyte per hundred floors.
  const auto hit = Clip("hit", 0.01f), coin = Clip("coin", 0.01f);
  const std::size_t plays = 5 * engine::AudioRecorder::kKeptPlays + 3;
  // Every fourth play, starting with the first, is a coin. That makes the number of coins plays /
  // 4 rounded up, which the checks below write as (plays + 3) / 4; with 7 plays the coins are at 0
  // and 4, and (7 + 3) / 4 is 2.
  for (std::size_t i = 0; i < plays; ++i) audio().PlayClip(i % 4 == 0 ? coin : hit);
  const auto& kept = recorder().plays();
  EXPECT_GE(kept.size(), engine::AudioRecorder::kKeptPlays);
  // The list may grow to twice kKeptPlays, so a test must not expect an exact length. The total
  // and the counts per clip still include the plays that were dropped.
  EXPECT_LE(kept.size(), 2 * engine::AudioRecorder::kKeptPlays);
  EXPECT_EQ(kept.back().clip, (plays - 1) % 4 == 0 ? "coin" : "hit") << "the newest play is the last one kept";
  EXPECT_EQ(recorder().total(), plays);
  EXPECT_EQ(recorder().Count("coin"), static_cast<int>((plays + 3) / 4));
  EXPECT_EQ(recorder().Count("hit"), static_cast<int>(plays - (plays + 3) / 4));
  recorder().Clear();
  EXPECT_EQ(recorder().Count("hit"), 0);
  EXPECT_EQ(recorder().total(), 0u);
}

TEST_F(Sound, TheRecorderNotesWhetherEachPlayLoops) {
  auto* source = engine::CreateGameObject("Torch")->AddComponent<AudioSource>();
  source->SetClip(Clip("crackle", 0.5f));
  source->Play();
  // The first play is already recorded, and its entry must keep the loop setting it was started
  // with.
  source->SetLoop(true);
  source->Play();
  EXPECT_EQ(recorder().Count("crackle"), 2);
  EXPECT_FALSE(recorder().plays()[0].loop);
  EXPECT_TRUE(recorder().plays()[1].loop);
}

TEST_F(Sound, PlayingAgainRestartsTheSameSource) {
  auto* source = engine::CreateGameObject("Player")->AddComponent<AudioSource>();
  source->SetClip(Clip("step", 0.5f));
  source->Play();
  eng().RunFrames(20);
  source->Play();  // restarts: plays its full length from here
  eng().RunFrames(20);
  // The clip lasts 30 frames and 40 have passed since the first Play, but only 20 since the
  // second. It can still be playing only if the second call started it over.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(recorder().Count("step"), 2);
}

TEST_F(Sound, DisabledSourcesDoNotPlayAndDisablingStopsTheSound) {
  engine::LogCapture log;
  engine::GameObject* go = engine::CreateGameObject("Chest");
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(Clip("open", 2.0f));
  source->SetEnabled(false);
  source->Play();
  EXPECT_EQ(recorder().plays().size(), 0u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Cannot play a disabled audio source on 'Chest'"));

  source->SetEnabled(true);
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  // Switches off the object rather than the component. The clip is 2 seconds long and no frames
  // have run, so the silence cannot come from the clip ending.
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, NoClipPlaysNothingAndPlayOnAwakeStartsWhenEnabled) {
  auto* silent = engine::CreateGameObject("Empty")->AddComponent<AudioSource>();
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());

  engine::GameObject* go = engine::CreateGameObject("Ambience");
  // The object is inactive before the component is added, so playOnAwake, loop and clip are all
  // set by the time it first becomes active.
  go->SetActive(false);
  auto* music = go->AddComponent<AudioSource>();
  music->playOnAwake = true;
  music->SetLoop(true);
  music->SetClip(Clip("drone", 1.0f));
  EXPECT_EQ(recorder().plays().size(), 0u);
  go->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(recorder().Count("drone"), 1);
}

/// Keeps the volume the engine last gave each voice, as the mixer's channels would.
class VolumeBackend final : public engine::AudioBackend {
 public:
  std::map<engine::VoiceId, float> volumes;
  engine::VoiceId Play(const engine::AudioClipPtr&, float volume, bool) override {
    // Voice numbers start at 1 and only go up, so the map's order is the order of play. The test
    // below uses this to find the first voice with begin() and the newest with rbegin().
    volumes[++next_] = volume;
    return next_;
  }
  void Stop(engine::VoiceId voice) override { volumes.erase(voice); }
  bool IsPlaying(engine::VoiceId voice) const override { return volumes.contains(voice); }
  void SetVolume(engine::VoiceId voice, float volume) override {
    // Writing through the brackets would add a missing voice to the map, and a stopped one would
    // then count as playing again.
    if (volumes.contains(voice)) volumes[voice] = volume;
  }
  // Voices here end only through Stop, so looping makes no difference.
  void SetLoop(engine::VoiceId, bool) override {}

 private:
  engine::VoiceId next_ = 0;
};

TEST_F(Sound, MusicAndEffectsVolumesReachPlayingVoicesApart) {
  auto owned = std::make_unique<VolumeBackend>();
  // Ownership moves to the audio service on the next line; this pointer is valid only as long as
  // the backend stays installed.
  VolumeBackend* backend = owned.get();
  audio().SetBackend(std::move(owned));
  auto* music = engine::CreateGameObject("music")->AddComponent<engine::AudioSource>();
  music->bus = engine::AudioBus::Music;
  music->SetClip(Clip("loop", 2.0f));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  music->Play();
  auto* effect = engine::CreateGameObject("sword")->AddComponent<engine::AudioSource>();
  effect->SetClip(Clip("swing", 2.0f));
  effect->Play();
  ASSERT_EQ(backend->volumes.size(), 2u);
  const engine::VoiceId loop = backend->volumes.begin()->first, swing = std::next(backend->volumes.begin())->first;

  // The loop goes to 0.5 (source) times 0.4 (bus), which is 0.2. The effect is on another bus and
  // stays at 1.0.
  audio().SetBusVolume(engine::AudioBus::Music, 0.4f);
  EXPECT_FLOAT_EQ(backend->volumes[loop], 0.2f) << "the loop already playing turns down";
  EXPECT_FLOAT_EQ(backend->volumes[swing], 1.0f);
  music->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(backend->volumes[loop], 0.4f) << "the source's own volume stays under its bus";

  audio().SetBusVolume(engine::AudioBus::Effects, 0.25f);
  // The new voice gets 1.0 (source) times 0.8 (shot) times 0.25 (bus), which is 0.2, and being the
  // newest it is last in the map.
  effect->PlayOneShot(Clip("hit", 1.0f), 0.8f);
  EXPECT_FLOAT_EQ(backend->volumes.rbegin()->second, 0.2f);
  EXPECT_FLOAT_EQ(backend->volumes[loop], 0.4f);
  // The master volume multiplies on top of the others: 1.0 times 0.4 times 0.5 gives 0.2 for the
  // loop.
  audio().SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(backend->volumes[loop], 0.2f);
}

TEST(Synth, ReadyMadeEffectsAreAudibleBoundedAndRepeatable) {
  for (auto make : {&engine::synth::Hit, &engine::synth::Swing, &engine::synth::Coin, &engine::synth::Step}) {
    engine::AudioClipPtr a = make("fx"), b = make("fx");
    ASSERT_TRUE(a->synthesized());
    EXPECT_EQ(a->samples(), b->samples());  // same recipe, same sound
    EXPECT_GT(a->length(), 0.03f);
    EXPECT_LT(a->length(), 0.6f);
    float peak = 0;
    for (float s : a->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(a->samples().back()), 0.01f);  // fades out: no click at the end
  }
}

TEST(Synth, ToneHasItsPitchAndEnvelope) {
  engine::synth::Voice v;
  v.wave = engine::synth::Wave::Square;
  v.startHz = v.endHz = 100;
  v.seconds = 0.5f;
  v.volume = 0.5f;
  // With no rise at the start and no tail at the end the level stays constant, so the square wave
  // has the same strength at every sample and the clip lasts exactly `seconds`.
  v.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  const auto s = engine::synth::Render({v}, 8000);
  ASSERT_EQ(s.size(), 4000u);
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  EXPECT_NEAR(crossings, 100, 2);  // 100 Hz for half a second: 50 periods, two sign changes each
  // The mix passes through tanh, which keeps samples between -1 and 1, so a volume of 0.5 comes
  // out as about 0.462.
  EXPECT_NEAR(std::abs(s[1000]), std::tanh(0.5f), 1e-4);

  v.delay = 0.25f;
  v.envelope = {0.1f, 0.0f, 1.0f, 0.2f};
  const auto d = engine::synth::Render({v}, 8000);
  // The delay and the envelope's last value both add to the length: 0.25 + 0.5 + 0.2 seconds at
  // 8000 Hz is 7600 samples.
  EXPECT_EQ(d.size(), static_cast<std::size_t>((0.25f + 0.5f + 0.2f) * 8000));
  EXPECT_EQ(d[1000], 0.0f);                                           // still in the delay
  // The sound begins at sample 2000 and rises for 0.1 seconds, or 800 samples. Sample 80 is a
  // tenth of the way up and sample 700 almost at the top; a square wave has no dips that could
  // disturb the comparison.
  EXPECT_LT(std::abs(d[2000 + 80]), std::abs(d[2000 + 700]) + 1e-6);  // attack rising
}

TEST(AudioFiles, WavLengthComesFromItsHeaderAndMissingFilesAreReported) {
  const auto path = testing_support::ScratchPath("vellmora_beep_test.wav");
  {
    // 0.25 s of 16-bit mono at 8 kHz.
    std::ofstream f(path, std::ios::binary);
    // Writes the number's bytes as they lie in memory, which gives the byte order WAV requires on
    // a little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // A quarter second at 8000 Hz is 2000 samples of 2 bytes each, 4000 bytes in all.
    const std::uint32_t data = 8000 / 4 * 2;
    f.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, so the 44-byte header counts as 36.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    // The format fields in order: 1 for plain PCM, 1 channel, 8000 samples a second, 16000 bytes a
    // second, 2 bytes per sample frame and 16 bits per sample. They have to agree with one another
    // for the length to come out right.
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    std::vector<char> zeros(data, 0);
    f.write(zeros.data(), data);
  }
  // The block above has ended, so the stream is closed and the whole file is on disk before it is
  // read.
  auto clip = engine::AudioClip::FromFile(path.string());
  EXPECT_EQ(clip->name(), "vellmora_beep_test");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_FALSE(clip->synthesized());
  std::filesystem::remove(path);

  engine::LogCapture log;
  auto missing = engine::AudioClip::FromFile("/nowhere/boom.ogg");
  // A missing file still gives a clip object with the file's name; the failure shows only as a
  // single logged error.
  EXPECT_EQ(missing->name(), "boom");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

// SDL's dummy audio driver gives a real mixer device with no sound card.
TEST_F(Sound, TheMixerBackendPlaysSynthesizedClips) {
  // The final 0 keeps a driver already chosen in the environment and sets the dummy one only when
  // there is none.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!engine::InstallMixerAudio()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  EXPECT_EQ(audio().recorder(), nullptr);
  auto* source = engine::CreateGameObject("Player")->AddComponent<AudioSource>();
  source->SetClip(engine::synth::Hit());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
