// Painting pixel art: colours, ASCII maps, outlines, sheets, PNG files.
#include <filesystem>

#include "render/render_fixture.h"
#include "support/engine_fixture.h"

namespace render_test {
namespace {

// Paints small images in memory and reads single pixels back with At, where row 0 is the first row
// and y grows downward. One image also goes through a scratch PNG and back, and the sheet tests
// cut images into sprites that are then found by name in engine::SpriteLibrary.
TEST(Rgba, ParsesHexColours) {
  struct Case {
    const char* text;
    engine::Rgba want;
  };
  // Six digits give an opaque colour and eight carry alpha last, so 10203040 is 16, 32, 48, 64.
  // The leading # is optional; three-digit shorthand and non-hex digits yield a default Rgba.
  const Case cases[] = {
      {"#ff8000", {255, 128, 0, 255}},
      {"10203040", {16, 32, 48, 64}},
      {"#ABCDEF", {171, 205, 239, 255}},
      {"#fff", {}},
      {"#gg0000", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Rgba::Hex(c.text), c.want) << c.text;
}

TEST(Bitmap, PaintsAsciiMapsWithAPalette) {
  const engine::Palette pal{{'#', kRed}, {'o', kGreen}};
  const auto img = engine::Bitmap::FromAscii({" # ", "#o#", "#"}, pal);
  EXPECT_EQ(img.width(), 3);
  EXPECT_EQ(img.height(), 3);
  EXPECT_EQ(img.At(1, 0), kRed);
  EXPECT_EQ(img.At(0, 0).a, 0);
  EXPECT_EQ(img.At(1, 1), kGreen);
  EXPECT_EQ(img.At(0, 2), kRed);
  EXPECT_EQ(img.At(2, 2).a, 0);  // short rows leave the rest transparent
  // Reading outside the 3 by 3 image yields a default Rgba instead of failing.
  EXPECT_EQ(img.At(5, 5), engine::Rgba());
}

TEST(Bitmap, OutlineRingsTheShapeAndCanGrowToKeepIt) {
  engine::Bitmap dot(3, 3);
  dot.Set(1, 1, kRed);
  dot.Outline(kBlue);
  EXPECT_EQ(dot.At(1, 0), kBlue);
  EXPECT_EQ(dot.At(0, 1), kBlue);
  EXPECT_EQ(dot.At(0, 0).a, 0);  // corners are not neighbours
  EXPECT_EQ(dot.At(1, 1), kRed);

  engine::Bitmap edge(1, 1, kRed);
  // With true the image gains a pixel on each side, 1 by 1 becoming 3 by 3, so the red pixel moves
  // from (0, 0) to (1, 1).
  edge.Outline(kBlue, true);
  EXPECT_EQ(edge.width(), 3);
  EXPECT_EQ(edge.At(1, 1), kRed);
  EXPECT_EQ(edge.At(1, 0), kBlue);
}

TEST(Bitmap, BlendingAndShapesStayInsideTheImage) {
  engine::Bitmap img(8, 8, kWhite);
  // Starting at -4 with width 6, only columns and rows 0 and 1 are covered, so (2, 2) stays white.
  // Black at alpha 128 leaves about 255 * 127 / 255 = 127 of the white.
  img.FillRect(-4, -4, 6, 6, engine::Rgba(0, 0, 0, 128));
  EXPECT_NEAR(img.At(0, 0).r, 127, 1);
  EXPECT_EQ(img.At(2, 2), kWhite);
  // Radius 2 includes pixels exactly 2 away, such as (4, 2); (6, 6) is about 2.83 away.
  img.FillCircle(4, 4, 2, kRed);
  EXPECT_EQ(img.At(4, 2), kRed);
  EXPECT_EQ(img.At(6, 4), kRed);
  EXPECT_EQ(img.At(6, 6), kWhite);  // round, not square
  img.Line(-10, 7, 20, 7, kBlue);
  EXPECT_EQ(img.At(0, 7), kBlue);
  EXPECT_EQ(img.At(7, 7), kBlue);
}

TEST(Bitmap, SurvivesAPngRoundTrip) {
  engine::Bitmap img(5, 4, engine::Rgba(0, 0, 0, 0));
  img.Set(0, 0, kRed);
  // Channels this small would be lost if the file stored them multiplied by alpha.
  img.Set(4, 3, engine::Rgba(1, 2, 3, 100));
  const auto path = testing_support::ScratchPath("vellmora_bitmap_test.png").string();
  ASSERT_TRUE(img.SavePng(path));
  auto back = engine::Bitmap::Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels(), img.pixels());
  std::filesystem::remove(path);
}

TEST(Bitmap, AMissingFileIsReported) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::Bitmap::Load("/nonexistent/sheet.png"));
  ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  // rfind with position 0 is a prefix test, so the reason after the colon may vary.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("Cannot load image '/nonexistent/sheet.png': ", 0), 0u);
}

TEST(SpriteSheet, CutsCellsInReadingOrderAndNamesThem) {
  engine::Bitmap sheet(32, 32);
  sheet.FillRect(16, 0, 16, 16, kRed);   // cell 1
  sheet.FillRect(0, 16, 16, 16, kBlue);  // cell 2
  engine::SpriteSheet cut("sheet_test", engine::Texture::Create(sheet), 16, 16);
  ASSERT_EQ(cut.size(), 4u);
  EXPECT_EQ(cut.names(), (std::vector<std::string>{"sheet_test_0", "sheet_test_1", "sheet_test_2", "sheet_test_3"}));
  EXPECT_EQ(cut[1]->rect, (engine::PixelRect{16, 0, 16, 16}));
  EXPECT_EQ(cut[2]->rect, (engine::PixelRect{0, 16, 16, 16}));
  // Four cells have indices 0 to 3, and one past the end gives null.
  EXPECT_EQ(cut[4], nullptr);
  EXPECT_EQ(engine::SpriteLibrary::Find("sheet_test_1"), cut[1]);
  // Variants: index 0 falls back to the cell name when there is no plain sprite of that name.
  EXPECT_EQ(engine::SpriteLibrary::FindVariant("sheet_test", 0), cut[0]);
  EXPECT_EQ(engine::SpriteLibrary::FindVariant("sheet_test", 3), cut[3]);
  EXPECT_EQ(engine::SpriteLibrary::FindVariant("sheet_test", 9), nullptr);
}

TEST(SpriteSheet, FramesPaintedByCodeShareOneTexture) {
  std::vector<engine::Bitmap> frames{engine::Bitmap(16, 16, kRed), engine::Bitmap(8, 8, kBlue)};
  auto sheet = engine::SpriteSheet::FromFrames("frames_test", frames, {0.5f, 0.0f});
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0]->texture, sheet[1]->texture);
  // The small frame stands bottom-centred in its cell.
  const auto& img = sheet[1]->texture->image();
  // The second cell starts at x 16. The 8 by 8 frame fills x 20 to 27 and y 8 to 15 there, so (24,
  // 15) is blue and (24, 4) is empty.
  EXPECT_EQ(img.At(16 + 8, 15), kBlue);
  EXPECT_EQ(img.At(16 + 8, 4).a, 0);
  EXPECT_EQ(sheet[1]->pivot, glm::vec2(0.5f, 0.0f));
}

}  // namespace
}  // namespace render_test
