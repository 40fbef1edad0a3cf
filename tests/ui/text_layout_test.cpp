// Laying rich text out in lines: Chinese breaks anywhere, words stay whole, sprites take a place in the line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"

namespace {

using engine::UiPainter;

std::vector<std::string> LineTexts(const UiPainter::TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.lines) {
    std::string s;
    for (const auto& item : line.items) s += item.kind == engine::TextRun::Kind::Sprite ? "[s]" : item.text;
    out.push_back(s);
  }
  return out;
}

UiPainter::TextLayout Lay(const std::string& markup, float width, int size = 20) {
  engine::TextStyle style;
  style.size = size;
  return UiPainter::LayoutText(engine::ParseRichText(markup, style), 1.0f, width, 1.0f);
}

TEST(TextLayout, ChineseWrapsBetweenAnyTwoCharactersWithinTheWidth) {
  const int w = engine::Fonts::Measure("中", 20, false).x;
  ASSERT_GT(w, 0);
  const auto layout = Lay("一二三四五六七八九十", static_cast<float>(w * 4 + 1));
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"一二三四", "五六七八", "九十"}));
  for (const auto& line : layout.lines) EXPECT_LE(line.width, w * 4 + 1.5f);
}

TEST(TextLayout, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
  const int w = engine::Fonts::Measure("中", 20, false).x;
  ASSERT_GT(w, 0);
  const float four = static_cast<float>(w * 4 + 1);
  // text | the lines four characters wide
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"一二三四，五六", {"一二三", "四，五六"}},      // the comma takes its character along
      {"一二三四。」五", {"一二三", "四。」五"}},      // and so do two closing marks in a row
      {"一二三（四五）", {"一二三", "（四五）"}},      // an opening bracket goes down with what it opens
      {"一二，三四五六七", {"一二，三", "四五六七"}},  // a mark that fits changes nothing
  };
  for (const auto& c : cases) EXPECT_EQ(LineTexts(Lay(c.text, four)), c.lines) << c.text;
}

TEST(TextLayout, LatinWordsStayWholeAndTheBreakingSpaceIsDropped) {
  const float w = static_cast<float>(engine::Fonts::Measure("press attack", 20, false).x + 2);
  const auto layout = Lay("press attack to hit", w);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"press attack", "to hit"}));
}

TEST(TextLayout, AWordLongerThanTheLineStillShowsOnALineOfItsOwn) {
  const auto layout = Lay("a incomprehensibilities b", 30.0f);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"a", "incomprehensibilities", "b"}));
}

TEST(TextLayout, BreaksStylesAndSpritesShareLines) {
  const auto layout = Lay("需要<color=red>120</color>金币\n按<sprite=\"button\" index=42>购买", 0.0f);
  EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"需要120金币", "按[s]购买"}));
  ASSERT_EQ(layout.lines[0].items.size(), 3u);
  EXPECT_EQ(layout.lines[0].items[1].color, glm::vec4(1, 0, 0, 1));
  // Items follow each other left to right without gaps or overlaps.
  const auto& l1 = layout.lines[1].items;
  for (std::size_t i = 1; i < l1.size(); ++i) EXPECT_FLOAT_EQ(l1[i].x, l1[i - 1].x + l1[i - 1].width);
  EXPECT_GT(l1[1].width, 0);  // the sprite has a place even though no sheet "button" exists
  EXPECT_FLOAT_EQ(layout.height, layout.lines[0].height + layout.lines[1].height);
}

TEST(TextLayout, BiggerTextMakesATallerLine) {
  const auto layout = Lay("小<size=40>大</size>", 0.0f);
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_GE(layout.lines[0].height, static_cast<float>(engine::Fonts::LineHeight(40)));
  EXPECT_GT(layout.lines[0].items[1].ascent, layout.lines[0].items[0].ascent);
}

TEST(TextLayout, EmptyAndTrailingBreakLinesKeepTheirHeight) {
  const auto layout = Lay("a\n\nb\n", 0.0f);
  ASSERT_EQ(layout.lines.size(), 4u);
  for (const auto& line : layout.lines) EXPECT_GT(line.height, 0.0f);
  EXPECT_EQ(Lay("", 100.0f).lines.size(), 1u);
}

}  // namespace
