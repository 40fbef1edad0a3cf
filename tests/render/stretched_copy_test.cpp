// An opaque picture copied to another size is stretched once and kept (see engine/render/stretched_copies.h).
// The kept copy must give the very pixels SDL's own stretch gives: each case draws the picture through a draw
// list and again straight through SDL, onto the same screen, and compares the two frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/stretched_copies.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace {

// An opaque picture with no two neighbouring pixels alike, so that a pixel sampled one off shows.
engine::Bitmap Pattern(int w, int h) {
  engine::Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.Set(x, y,
            engine::Rgba(static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(y * 53 + x),
                         static_cast<std::uint8_t>((x ^ y) * 29), 255));
  return b;
}

struct Case {
  const char* name;
  SDL_Rect src;       // of a 40 × 24 picture
  SDL_FRect dst;      // on the 320 × 180 screen
  bool clip = false;  // a clip rectangle cutting through the copy
  bool kept = true;   // drawn from a stretched copy made beforehand
};

class StretchedCopyTest : public render_test::RenderTest, public testing::WithParamInterface<Case> {};

TEST_P(StretchedCopyTest, DrawsWhatSdlsStretchDraws) {
  const Case& c = GetParam();
  auto& rs = eng().service<engine::RenderService>();
  SDL_Renderer* r = rs.backend()->renderer();
  SDL_Texture* screen = rs.backend()->screenTarget();
  auto picture = engine::Texture::Create(Pattern(40, 24));
  ASSERT_TRUE(picture->opaque());
  const SDL_Rect clip{50, 40, 37, 29};
  engine::SharedStretchedCopies().Clear();

  engine::DrawList list;
  list.SetTarget(nullptr);
  list.SetViewport(nullptr);
  list.Clear({0, 0, 0, 255});
  if (c.clip) list.SetClip(&clip);
  list.Copy(*picture, &c.src, &c.dst, {{255, 255, 255, 255}, SDL_BLENDMODE_NONE});
  list.Replay(r, screen);
  const auto listed = engine::CaptureFrame();
  EXPECT_EQ(engine::SharedStretchedCopies().pixels() > 0, c.kept);

  SDL_SetRenderTarget(r, screen);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (c.clip) SDL_RenderSetClipRect(r, &clip);
  SDL_Texture* tex = engine::SdlTextureFor(r, *picture);
  ASSERT_NE(tex, nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(r, tex, &c.src, &c.dst);
  SDL_RenderSetClipRect(r, nullptr);
  const auto direct = engine::CaptureFrame();

  ASSERT_TRUE(listed && direct);
  EXPECT_TRUE(listed->pixels() == direct->pixels()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StretchedCopyTest,
    testing::Values(Case{"twice", {0, 0, 16, 16}, {10, 10, 32, 32}},
                    Case{"a pixel over twice", {0, 0, 16, 16}, {61, 7, 33, 33}},
                    Case{"a pixel under twice", {8, 4, 16, 16}, {100, 50, 31, 31}},
                    Case{"shrunk and widened", {3, 2, 24, 20}, {5, 90, 37, 13}},
                    Case{"to the screen's corner", {0, 0, 40, 24}, {240, 144, 80, 36}},
                    Case{"over the screen's edge", {0, 0, 16, 16}, {305, 170, 33, 33}, false, false},
                    Case{"off the screen's top left", {0, 0, 16, 16}, {-7, -3, 33, 31}, false, false},
                    Case{"inside the clip", {0, 0, 16, 16}, {52, 41, 33, 25}, true, true},
                    Case{"cut by the clip", {0, 0, 16, 16}, {40, 30, 33, 33}, true, false},
                    Case{"at half pixels", {0, 0, 16, 16}, {10.5f, 10, 33, 33}, false, false}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ' || ch == '\'') ch = '_';
      return n;
    });

}  // namespace
