// What every audio backend promises a source, checked on the silent recorder and on the real mixer (SDL's
// dummy driver), so the recorder the other tests use cannot hide a fault of the mixer.
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioSource;

constexpr float kClip = 0.3f;  // seconds

class BackendContract : public testing_support::EngineTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (mixer()) {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      if (!engine::InstallMixerAudio()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    source = engine::CreateGameObject("Enemy1")->AddComponent<AudioSource>();
    // A quiet tone rather than silence, so the mixer has real samples to play.
    std::vector<float> samples(static_cast<std::size_t>(kClip * 8000), 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 8) % 2 ? 0.05f : -0.05f;
    source->SetClip(engine::AudioClip::FromSamples("patrol", std::move(samples), 8000));
  }
  bool mixer() const { return GetParam() == "mixer"; }

  // Game time and, on the mixer, the same wall-clock time, since its device plays in real time.
  void Advance(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      eng().RunFrames(1);
      if (mixer()) SDL_Delay(17);
    }
  }
  // Waits (up to a generous bound, the mixer's device thread may run late on a busy machine) for the end.
  bool EndsWithin(float seconds) {
    for (float waited = 0; waited < seconds; waited += 1.0f / 60.0f) {
      if (!source->isPlaying()) return true;
      Advance(1.0f / 60.0f);
    }
    return !source->isPlaying();
  }

  AudioSource* source = nullptr;
};

TEST_P(BackendContract, AOneShotPlaysForItsLengthThenEnds) {
  const Uint64 started = SDL_GetTicks64();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Advance(kClip / 3);
  // The mixer's device plays in real time: on a machine busy enough that the frames took the whole clip, the
  // sound has rightly ended, and only the end below can be checked.
  const bool stillWithinTheClip = !mixer() || SDL_GetTicks64() - started < static_cast<Uint64>(kClip * 800.0f);
  if (stillWithinTheClip) {
    EXPECT_TRUE(source->isPlaying());
  }
  EXPECT_TRUE(EndsWithin(3.0f));
}

TEST_P(BackendContract, ALoopedSoundPlaysOnUntilStopped) {
  source->SetLoop(true);
  source->Play();
  Advance(kClip * 3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(BackendContract, LoopingSwitchedOnWhilePlayingCarriesItPastItsEnd) {
  source->Play();
  Advance(kClip / 3);
  source->SetLoop(true);  // an enemy starting its patrol while the sound already plays
  Advance(kClip * 3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(BackendContract, ASoundStartedAsALoopedPassEndsDoesNotTakeTheLoopsPlace) {
  source->Play();
  source->SetLoop(true);  // the patrol starts on the first step's sound
  // Past the end of the first pass with no frame in between: the mixer's device has finished the pass, and the
  // next play comes before the frame's audio tick.
  if (mixer())
    SDL_Delay(static_cast<Uint32>(kClip * 1000.0f) + 150);
  else
    Advance(kClip + 0.05f);
  auto* other = engine::CreateGameObject("Enemy2")->AddComponent<AudioSource>();
  other->SetClip(source->clip());
  other->Play();
  EXPECT_TRUE(other->isPlaying());
  for (int i = 0; i < 40; ++i) {
    Advance(1.0f / 60.0f);
    ASSERT_TRUE(source->isPlaying()) << "the patrol fell silent after " << i << " frames";
  }
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(BackendContract, LoopingSwitchedOffWhilePlayingEndsWithThePassNowPlaying) {
  source->SetLoop(true);
  source->Play();
  Advance(kClip * 1.5f);
  source->SetLoop(false);
  EXPECT_TRUE(source->isPlaying()) << "the pass under way is not cut off";
  EXPECT_TRUE(EndsWithin(3.0f));
}

TEST_P(BackendContract, PlayingAgainRestartsAndDisablingStops) {
  source->Play();
  Advance(kClip * 2 / 3);
  source->Play();  // a fresh full length from here
  Advance(kClip * 2 / 3);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendContract, testing::Values("recorder", "mixer"),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
