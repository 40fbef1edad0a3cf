// Which font the labels use: the CJK font when there is one, else any font with one clear warning.
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

using Candidate = engine::Fonts::Candidate;

TEST(FontChoice, PrefersTheNamedChineseFontThenAnyChineseFont) {
  engine::LogCapture log;
  const Candidate wqy{"/fonts/wqy-microhei.ttc", 0, true}, noto{"/fonts/noto-cjk.ttc", 2, true},
      dejavu{"/fonts/DejaVuSans.ttf", 0, false};
  EXPECT_EQ(engine::Fonts::Choose(wqy, noto, dejavu).path, wqy.path);
  const Candidate picked = engine::Fonts::Choose(dejavu, noto, dejavu);  // the family asked for was not there
  EXPECT_EQ(picked.path, noto.path);
  EXPECT_EQ(picked.index, 2);
  EXPECT_TRUE(log.lines().empty());
}

TEST(FontChoice, WithoutAChineseFontSaysSoOnceAndFallsBackToAnyFont) {
  engine::log::SetConsoleEnabled(false);
  engine::LogCapture log;
  const Candidate dejavu{"/fonts/DejaVuSans.ttf", 0, false};
  const Candidate picked = engine::Fonts::Choose(std::nullopt, dejavu, dejavu);
  EXPECT_EQ(picked.path, dejavu.path);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].text,
            "No Chinese font found (install the package fonts-wqy-microhei); Chinese text will show as boxes. "
            "Using /fonts/DejaVuSans.ttf");
}

TEST(FontChoice, WithNoFontAtAllLabelsAreSkippedWithOneError) {
  engine::log::SetConsoleEnabled(false);
  engine::LogCapture log;
  EXPECT_TRUE(engine::Fonts::Choose(std::nullopt, std::nullopt, std::nullopt).path.empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST(FontChoice, ThisMachineHasTheChineseFont) {
  // The install step puts fonts-wqy-microhei on every machine that builds the game.
  EXPECT_TRUE(engine::Fonts::hasChinese()) << engine::Fonts::path();
  EXPECT_NE(engine::Fonts::Get(24, false), nullptr);
  EXPECT_GT(engine::Fonts::Measure("地下3层", 24, false).x, engine::Fonts::Measure("地下", 24, false).x);
}

TEST(FontChoice, TheRunCacheRendersEachTextOnce) {
  auto a = engine::Fonts::Run("血量：100.0/100.0", 24, false);
  auto b = engine::Fonts::Run("血量：100.0/100.0", 24, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(engine::Fonts::Run("血量：100.0/100.0", 24, true), a);  // bold is another rendering
  EXPECT_EQ(engine::Fonts::Run("", 24, false), nullptr);
}

}  // namespace
