// The music: note names read as the scores mean them, every loop is long, renders cleanly and repeats without
// a click, every depth band has its loop, and a bad step in a score is named, not played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sound/music.h"
#include "content/sound/score.h"
#include "dungeon/depth_bands.h"
#include "engine/base/log.h"

namespace {

TEST(Music, NoteNamesCountSemitonesFromA4) {
  struct Case {
    const char* name;
    bool note;
    int semitones;
  };
  for (const Case& c :
       {Case{"A4", true, 0}, Case{"C4", true, -9}, Case{"C5", true, 3}, Case{"F#3", true, -15}, Case{"Bb2", true, -23},
        Case{"E1", true, -41}, Case{"B8", true, 50}, Case{"H4", false, 0}, Case{"C", false, 0}, Case{"C#", false, 0},
        Case{"C44", false, 0}, Case{"c4", false, 0}, Case{"C9", false, 0}}) {
    SCOPED_TRACE(c.name);
    int n = 12345;
    EXPECT_EQ(score::Semitones(c.name, n), c.note);
    if (c.note) {
      EXPECT_EQ(n, c.semitones);
    }
  }
}

TEST(Music, HeldNotesSoundLongerAndEveryNoteEndsInsideTheLoop) {
  score::Piece p{"test", 0.5f, 1, 4, {}};
  p.parts.push_back({engine::synth::Wave::Sine, 0.2f, 1.0f, "A4 - . C5", 1.0f, {0.01f, 0.05f, 0.5f, 0.4f}});
  const auto voices = score::Voices(p);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].startHz, 440.0f);
  EXPECT_FLOAT_EQ(voices[0].delay, 0.0f);
  EXPECT_FLOAT_EQ(voices[0].seconds, 1.0f);  // two steps
  EXPECT_FLOAT_EQ(voices[1].delay, 1.5f);
  // The last note's release would run past the bar: it is cut to fit.
  EXPECT_LE(voices[1].delay + voices[1].seconds + voices[1].envelope.release, p.seconds() + 1e-4f);
  EXPECT_EQ(score::Render(p)->samples().size(), 2u * 22050u);
}

TEST(Music, AStepThatIsNoNoteIsNamedAndRests) {
  engine::LogCapture log;
  score::Piece p{"typo", 0.5f, 1, 4, {}};
  p.parts.push_back({engine::synth::Wave::Sine, 0.2f, 1.0f, "A4 Q4 C5 D5"});
  EXPECT_EQ(score::Voices(p).size(), 3u);
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0],
            "Score typo has a step that is no note: \"Q4\"; it is played as a rest");
}

TEST(Music, EveryLoopIsHalfAMinuteOrMoreAndRepeatsWithoutAClick) {
  engine::LogCapture log;
  const auto bands = DepthBands::Game();
  ASSERT_TRUE(bands);
  std::vector<engine::AudioClipPtr> loops{HubMusic()};
  for (const DepthBand& band : bands->bands) {
    const auto names = DungeonMusicNames();
    EXPECT_NE(std::find(names.begin(), names.end(), band.music), names.end()) << band.name << " has no loop";
    loops.push_back(DungeonMusic(band.music));
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  for (const engine::AudioClipPtr& clip : loops) {
    SCOPED_TRACE(clip->name());
    EXPECT_GE(clip->length(), 30.0f);
    const std::vector<float>& s = clip->samples();
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f);  // heard
    EXPECT_LE(peak, 1.0f);  // never clipped past full scale
    // The loop's seam: its last sample leads into its first without a jump.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.05f);
  }
}

TEST(Music, AnUnknownBandIsNamedAndGetsTheFirstDepthsLoop) {
  engine::LogCapture log;
  EXPECT_EQ(DungeonMusic("lava")->name(), "dungeon_crypt");
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0],
            "There is no dungeon music \"lava\"; the crypt's loop plays instead");
}

}  // namespace
