// Rich-text markup: colours, weight, size, inline sprites, nesting, and text that only looks like markup.
#include "engine/ui/rich_text.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ParseRichText;
using engine::TextRun;
using Kind = engine::TextRun::Kind;

// Feeds markup to the parser and compares the runs that come back with hand-built ones. T, S and
// Br build the expected text, sprite and line-break runs, and Base gives the style the parser
// starts from. A table covers single tags, nesting and text that has to stay as written, and
// separate tests cover stripping and colour parsing. A last group of checks runs random markup,
// where no exact result is known, against rules that hold for whatever comes out.
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

// White and 24 are also the default arguments of T, S and Br, so a change here has to be made
// there too.
engine::TextStyle Base() {
  engine::TextStyle s;
  s.color = kWhite;
  s.size = 24;
  return s;
}

TextRun T(std::string text, glm::vec4 color = kWhite, bool bold = false, int size = 24) {
  TextRun r;
  r.text = std::move(text);
  r.color = color;
  r.bold = bold;
  r.size = size;
  return r;
}

TextRun S(std::string sheet, int index, glm::vec4 color = kWhite, int size = 24) {
  TextRun r;
  r.kind = Kind::Sprite;
  r.spriteName = std::move(sheet);
  r.spriteIndex = index;
  r.color = color;
  r.size = size;
  return r;
}

// A break carries a colour and size like other runs, so these take part in the comparison.
TextRun Br(glm::vec4 color = kWhite, int size = 24) {
  TextRun r;
  r.kind = Kind::LineBreak;
  r.color = color;
  r.size = size;
  return r;
}

// The lead byte gives the character's length, and the bytes after it must have the form 10xxxxxx.
// For 中 (E4 B8 AD), E4 >> 4 is 14, so three bytes are expected. A stray continuation byte matches
// no length and fails; an empty string passes.
bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length is checked before the inner loop, which would otherwise read past the end of a
    // cut-off character.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

struct Case {
  const char* name;
  std::string markup;
  std::vector<TextRun> expected;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoStyledRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(ParseRichText(c.markup, Base()), c.expected) << c.markup;
}

// Relative sizes work from the size of 24: +6 gives 30 and 50% gives 12. A closing tag ends the
// innermost open tag of its own kind, so in the misnested case </b> ends the bold and leaves the
// red on. When an opening tag is refused, its closing tag has nothing to close, and the whole
// piece comes back as one text run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextCases,
    ::testing::Values(
        Case{"plain", "地下3层", {T("地下3层")}},
        Case{"named_colour", "<color=red>帮助界面</color>，可了解", {T("帮助界面", kRed), T("，可了解")}},
        Case{"hex_colour", "<color=#00ff00>+5</color>", {T("+5", kGreen)}},
        Case{"hex_with_alpha", "<color=#ff000080>x</color>", {T("x", {1, 0, 0, 128.0f / 255.0f})}},
        Case{"short_hex", "<color=#0f0>x</color>", {T("x", kGreen)}},
        Case{"quoted_value", "<color=\"red\">x</color>", {T("x", kRed)}},
        Case{"case_insensitive_tag", "<COLOR=Red>x</Color>", {T("x", kRed)}},
        Case{"bold_and_size", "<b>a</b><size=40>b</size>", {T("a", kWhite, true), T("b", kWhite, false, 40)}},
        Case{"relative_and_percent_size",
             "<size=+6>a</size><size=50%>b</size>",
             {T("a", kWhite, false, 30), T("b", kWhite, false, 12)}},
        Case{"nested",
             "<b><color=red>a<size=40>b</size></color>c</b>",
             {T("a", kRed, true), T("b", kRed, true, 40), T("c", kWhite, true)}},
        Case{"inner_colour_wins_then_outer_returns",
             "<color=red>a<color=#00ff00>b</color>c</color>",
             {T("a", kRed), T("b", kGreen), T("c", kRed)}},
        Case{"misnested_close_only_closes_its_kind",
             "<b><color=red>x</b>y</color>z",
             {T("x", kRed, true), T("y", kRed), T("z")}},
        Case{"inline_sprite", "按<sprite=\"button\" index=42>开启", {T("按"), S("button", 42), T("开启")}},
        Case{"sprite_takes_current_colour_and_size",
             "<size=30><color=red><sprite=\"Help\" index=0></color></size>",
             {S("Help", 0, kRed, 30)}},
        Case{"sprite_unquoted_and_default_sheet",
             "<sprite=Menu index=3><sprite index=7><sprite=5>",
             {S("Menu", 3), S("", 7), S("", 5)}},
        Case{"line_breaks", "a\nb<br>c", {T("a"), Br(), T("b"), Br(), T("c")}},
        Case{"unclosed_tag_runs_to_the_end", "<color=red>没有结束", {T("没有结束", kRed)}},
        // What is not a tag we know shows exactly as written.
        Case{"unknown_tag", "<colour=red>x</colour>", {T("<colour=red>x</colour>")}},
        Case{"bad_colour_value", "<color=notacolor>x</color>", {T("<color=notacolor>x</color>")}},
        Case{"bad_hex_length", "<color=#12345>x", {T("<color=#12345>x")}},
        Case{"close_without_open", "</b>x</color>", {T("</b>x</color>")}},
        Case{"comparison_signs", "a < b > c", {T("a < b > c")}},
        Case{"unterminated_bracket", "x<color=red", {T("x<color=red")}},
        Case{"bracket_inside_bracket", "<<b>>", {T("<"), T(">", kWhite, true)}},
        Case{"sprite_bad_index", "<sprite=\"button\" index=abc>", {T("<sprite=\"button\" index=abc>")}},
        Case{"sprite_negative_index", "<sprite=\"button\" index=-1>", {T("<sprite=\"button\" index=-1>")}},
        Case{"sprite_unclosed_quote", "<sprite=\"button index=1>", {T("<sprite=\"button index=1>")}},
        Case{"size_zero", "<size=0>x</size>", {T("<size=0>x</size>")}}, Case{"empty_tag", "<>x", {T("<>x")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(RichText, StripShowsWhatAReaderSees) {
  // The sprite leaves nothing behind, the line break stays as a newline, and the unknown <u> is
  // kept as text.
  EXPECT_EQ(engine::StripRichText("点击<sprite=\"Help\" index=0>，打开<color=red>帮助界面</color>\n<b>ok</b> <u>"),
            "点击，打开帮助界面\nok <u>");
}

TEST(RichText, ColourNamesAndHexForms) {
  glm::vec4 c;
  // ASSERT rather than EXPECT, because the lines after it read the colour the call fills in.
  ASSERT_TRUE(engine::ParseColor("yellow", c));
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  ASSERT_TRUE(engine::ParseColor("#336699cc", c));
  EXPECT_NEAR(c.g, 0x66 / 255.0f, 1e-6);
  EXPECT_NEAR(c.a, 0xcc / 255.0f, 1e-6);
  // Three digits is an accepted length, so this one fails on its letters. The last one shows that
  // a name must match whole, not just at its start.
  EXPECT_FALSE(engine::ParseColor("#xyz", c));
  EXPECT_FALSE(engine::ParseColor("", c));
  EXPECT_FALSE(engine::ParseColor("redd", c));
}

// Tag soup from random pieces: the parser must never crash, never lose text outside tags, and keep UTF-8 whole.
TEST(RichText, RandomTagSoupNeverBreaks) {
  // Whole tags are mixed with fragments, so that both valid markup and near misses turn up often.
  const std::vector<std::string> pieces = {
      "<",           ">",        "</",        "=",       "\"",
      "'",           "#",        "color",     "size",    "sprite",
      "index",       "b",        "i",         "/",       " ",
      "red",         "#ff0000",  "12",        "-3",      "%",
      "中文",        "层",       "\n",        "<b>",     "</b>",
      "<color=red>", "</color>", "<size=40>", "</size>", "<sprite=\"button\" index=42>",
      "<br>",        "x"};
  std::mt19937 rng(20260401);
  // Both ends are included, so a round can have no pieces at all and parse an empty string.
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), len(0, 40);
  for (int round = 0; round < 3000; ++round) {
    std::string markup;
    for (std::size_t n = len(rng); n > 0; --n) markup += pieces[pick(rng)];
    const auto runs = ParseRichText(markup, Base());
    std::size_t textBytes = 0;
    for (const TextRun& r : runs) {
      if (r.kind != Kind::Text) continue;
      EXPECT_FALSE(r.text.empty());
      // A newline has to become a LineBreak run and never stay inside text.
      EXPECT_EQ(r.text.find('\n'), std::string::npos);
      // Fragments can join into <size=12%>, and 12 percent of 24 is already below 3, so very small
      // sizes are within reach.
      EXPECT_GE(r.size, 1);
      textBytes += r.text.size();
    }
    // Tags and breaks take bytes away and nothing may add any, so the markup's length is the upper
    // limit.
    EXPECT_LE(textBytes, markup.size());
    // Multi-byte characters are never split between runs.
    for (const TextRun& r : runs)
      if (r.kind == Kind::Text) {
        EXPECT_TRUE(ValidUtf8(r.text)) << markup;
      }
  }
}

TEST(RichText, TextWithoutMarkupComesBackUnchanged) {
  // "<b c>" starts like the bold tag but is not one, so it has to survive.
  const std::string s = "血量：100.0/100.0 (每30s) a<b c>d";
  EXPECT_EQ(engine::StripRichText(s), s);
}

}  // namespace
