// What a canvas puts on the screen, read back from a software renderer's pixels.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/ui/joystick.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace {

using engine::Image;
using engine::RectTransform;

class CanvasDrawing : public ui_testing::UiTest {
 protected:
  static constexpr int kW = 640, kH = 360;  // half the reference: scale 0.5

  void SetUp() override {
    UiTest::SetUp();
    engine::Screen::SetSize(kW, kH);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    engine::Engine::Reset();  // textures of destroyed labels go before their renderer
    engine::ReleaseSdlTextures(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    UiTest::TearDown();
  }

  void Draw(engine::Canvas& canvas) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    engine::DrawList list;
    canvas.DrawScreen(list, kW, kH);
    list.Replay(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
  }
  SDL_Color At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels in [x0, x1) x [y0, y1) that pass the test.
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(At(x, y))) ++n;
    return n;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

bool Reddish(SDL_Color c) { return c.r > 180 && c.g < 80 && c.b < 80; }
bool Greenish(SDL_Color c) { return c.g > 180 && c.r < 80 && c.b < 80; }
bool Bright(SDL_Color c) { return c.r > 150 && c.g > 150 && c.b > 150; }
bool Black(SDL_Color c) { return c.r < 10 && c.g < 10 && c.b < 10; }

TEST_F(CanvasDrawing, PanelsAndBarsLandWhereTheirRectanglesSay) {
  engine::Canvas* canvas = MakeCanvas();
  // A red panel in the lower-left corner, 200 x 100 canvas units = 100 x 50 pixels.
  auto* panel = Element(*canvas, "Panel", {0, 0}, {0, 0}, {200, 100})->AddComponent<Image>();
  panel->color = {1, 0, 0, 1};
  // A bar in the middle, 400 x 40 units, a quarter full of green.
  engine::GameObject* bar = Element(*canvas, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
  bar->AddComponent<Image>()->color = {0, 0, 1, 1};
  engine::GameObject* fillGo = Element(*bar->GetComponent<RectTransform>(), "Fill", {0, 0}, {0, 0}, {0, 0});
  fillGo->GetComponent<RectTransform>()->Stretch();
  fillGo->AddComponent<Image>()->color = {0, 1, 0, 1};
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetMaxValue(100);
  slider->SetValue(25);
  ASSERT_EQ(slider->fillImage(), fillGo->GetComponent<Image>());  // found by its name

  Draw(*canvas);
  EXPECT_TRUE(Reddish(At(50, 335)));
  EXPECT_TRUE(Reddish(At(1, 358)));
  EXPECT_TRUE(Black(At(101, 335)));  // just right of the panel
  EXPECT_TRUE(Black(At(50, 308)));   // just above it
  // Bar: x 220..420, y 170..190; the fill covers x 220..270.
  EXPECT_TRUE(Greenish(At(222, 180)));
  EXPECT_TRUE(Greenish(At(268, 180)));
  EXPECT_EQ(At(272, 180).b, 255);
  EXPECT_EQ(At(272, 180).g, 0);
  EXPECT_TRUE(Black(At(320, 168)));

  slider->SetValue(0);  // an empty bar shows no fill at all
  Draw(*canvas);
  EXPECT_EQ(Count(220, 170, 420, 190, Greenish), 0);
}

TEST_F(CanvasDrawing, RoundedCornersAreCutAndBordersDrawn) {
  engine::Canvas* canvas = MakeCanvas();
  auto* img = Element(*canvas, "Round", {0.5f, 0.5f}, {0, 0}, {200, 200})->AddComponent<Image>();
  img->color = {1, 0, 0, 1};
  img->cornerRadius = 40;  // 20 pixels
  img->borderWidth = 8;    // 4 pixels
  img->borderColor = {0, 1, 0, 1};
  Draw(*canvas);
  // Box: x 270..370, y 130..230.
  EXPECT_TRUE(Black(At(271, 131)));     // the corner is cut away
  EXPECT_TRUE(Reddish(At(320, 180)));   // middle
  EXPECT_TRUE(Greenish(At(271, 180)));  // left edge: border
  EXPECT_TRUE(Greenish(At(320, 228)));  // bottom edge: border
  EXPECT_TRUE(Reddish(At(280, 180)));   // inside the border
}

TEST_F(CanvasDrawing, ChineseLabelIsDrawnInsideItsRectangleInItsColour) {
  ASSERT_FALSE(engine::Fonts::path().empty());
  EXPECT_TRUE(engine::Fonts::hasChinese()) << engine::Fonts::path();
  engine::Canvas* canvas = MakeCanvas();
  engine::Text* label =
      engine::MakeLabel(canvas->transform(), "Floor", "地下3层", engine::UiPlace::At({0, 1}, {20, -20}, {400, 80}), 48,
                        engine::TextAlign::UpperLeft);
  label->shadow = false;
  label->color = {1, 1, 1, 1};
  engine::Text* red =
      engine::MakeLabel(canvas->transform(), "Red", "普通<color=red>攻击</color>",
                        engine::UiPlace::At({0, 0}, {20, 20}, {400, 80}), 48, engine::TextAlign::LowerLeft);
  red->shadow = false;
  Draw(*canvas);
  // Label rectangle: x 10..210, y 10..50 pixels.
  const int inside = Count(10, 10, 210, 50, Bright);
  EXPECT_GT(inside, 120);
  EXPECT_EQ(Count(0, 0, kW, 9, Bright), 0);
  EXPECT_EQ(Count(212, 0, kW, 60, Bright), 0);
  // The second label: white first word, red second word, both in the lower-left rectangle y 310..350.
  EXPECT_GT(Count(10, 300, 70, 352, Bright), 40);
  EXPECT_GT(Count(55, 300, 160, 352, Reddish), 40);
  EXPECT_EQ(Count(10, 300, 50, 352, Reddish), 0);
}

// A label that stays the same is drawn from one picture of all its runs and shadows from its second frame
// on: it must look as it did drawn run by run, and show a new text or colour on the frame it changes.
TEST_F(CanvasDrawing, AnUnchangedLabelLooksTheSameDrawnFromItsPicture) {
  engine::Canvas* canvas = MakeCanvas();
  // A grey backdrop, so that the shadows show.
  Element(*canvas, "Back", {0, 0}, {0, 0}, {1280, 720})->AddComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
  engine::Text* label =
      engine::MakeLabel(canvas->transform(), "Gold", "地下3层 <color=red>金币</color> 1280",
                        engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {560, 120}), 40, engine::TextAlign::MiddleCenter);
  auto frame = [&] {
    Draw(*canvas);
    std::vector<SDL_Color> px;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px.push_back(At(x, y));
    return px;
  };
  auto differing = [](const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      n += std::abs(a[i].r - b[i].r) > 24 || std::abs(a[i].g - b[i].g) > 24 || std::abs(a[i].b - b[i].b) > 24;
    return n;
  };
  const auto runByRun = frame();
  const int lit = Count(0, 0, kW, kH, [](SDL_Color c) { return std::abs(c.r - 128) > 30 || std::abs(c.b - 128) > 30; });
  ASSERT_GT(lit, 200);
  EXPECT_GT(Count(0, 0, kW, kH, Reddish), 40);
  const auto composed = frame();
  EXPECT_LT(differing(runByRun, composed), lit / 50);  // at most a pixel's shift here and there
  EXPECT_EQ(differing(composed, frame()), 0);

  label->SetText("地下4层 金币 1280");
  const auto changed = frame();
  EXPECT_GT(differing(composed, changed), 40);
  EXPECT_EQ(Count(0, 0, kW, kH, Reddish), 0);
  label->color = {0.1f, 0.9f, 0.1f, 1.0f};
  frame();
  frame();
  EXPECT_GT(Count(0, 0, kW, kH, Greenish), 40);
}

// Wide opaque panels (the start screens' hills and glow) are drawn as a plain fill between their rounded ends:
// they must look as the whole mask blended in does, on a backdrop that shows any gap or seam.
TEST_F(CanvasDrawing, AWideOpaquePanelLooksAsItsWholeMaskBlendedIn) {
  const SDL_Color back{40, 90, 140, 255};
  struct Case {
    glm::vec4 rect;
    float radius;
  };
  for (const Case& c : {Case{{20.5f, 40.0f, 560.0f, 200.0f}, 90.0f}, Case{{100.0f, 10.0f, 400.0f, 120.0f}, 60.0f},
                        Case{{-40.0f, 200.0f, 700.0f, 140.0f}, 70.0f}, Case{{50.0f, 60.0f, 300.0f, 90.0f}, 8.0f}}) {
    SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.z << "x" << c.rect.w);
    const glm::vec4 fill{0.16f, 0.10f, 0.20f, 1.0f};
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer_);
    engine::DrawList list;
    engine::UiPainter(list, 1.0f).Panel(c.rect, c.radius, fill);
    list.Replay(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    engine::UiPainter::Picture model(kW, kH);
    model.image().Fill(engine::Rgba(back.r, back.g, back.b, 255));
    model.Panel(c.rect, c.radius, fill);
    int off = 0, inside = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const SDL_Color s = At(x, y);
        const engine::Rgba m = model.image().At(x, y);
        // The model rounds a blend's edge pixels a level or two apart from SDL; a gap or a seam is far more.
        off += std::abs(s.r - m.r) > 3 || std::abs(s.g - m.g) > 3 || std::abs(s.b - m.b) > 3;
        inside += s.r != back.r || s.g != back.g || s.b != back.b;
      }
    EXPECT_EQ(off, 0);
    EXPECT_GT(inside, static_cast<int>(c.rect.z * c.rect.w) / 2);
  }
}

TEST_F(CanvasDrawing, JoystickHandleFollowsTheStick) {
  engine::Canvas* canvas = MakeCanvas();
  engine::FixedJoystick* stick =
      engine::MakeJoystick(canvas->transform(), "Stick", engine::UiPlace::At({0.5f, 0.5f}, {0, 0}, {300, 300}));
  stick->handleColor = {1, 1, 1, 1};
  // Base radius 75 px around (320, 180); handle radius about 31 px.
  Draw(*canvas);
  EXPECT_TRUE(Bright(At(320, 180)));
  EXPECT_FALSE(Bright(At(380, 180)));
  stick->SetInputFromOffset({1.0f, 0.0f});
  Draw(*canvas);
  EXPECT_TRUE(Bright(At(385, 180)));
  EXPECT_FALSE(Bright(At(320, 180)));
}

TEST_F(CanvasDrawing, AScrollViewShowsOnlyWhatIsInsideItsViewport) {
  engine::Canvas* canvas = MakeCanvas();
  // Viewport 200 x 200 units in the centre: pixels x 270..370, y 130..230. Content: a red column 1000 tall.
  engine::GameObject* viewport = Element(*canvas, "View", {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* view = viewport->AddComponent<engine::ScrollView>();
  engine::GameObject* content = Element(*viewport->GetComponent<RectTransform>(), "Content", {0, 1}, {0, 0}, {0, 1000});
  view->SetContent(content->GetComponent<RectTransform>());
  content->GetComponent<RectTransform>()->sizeDelta = {0, 1000};
  content->AddComponent<Image>()->color = {1, 0, 0, 1};
  Draw(*canvas);
  EXPECT_TRUE(Reddish(At(320, 180)));
  EXPECT_TRUE(Reddish(At(271, 229)));
  EXPECT_EQ(Count(0, 231, kW, kH, Reddish), 0);  // the rest of the column hangs below, unseen
  EXPECT_EQ(Count(0, 0, kW, 129, Reddish), 0);
}

TEST_F(CanvasDrawing, HigherSortingOrderDrawsOnTopThroughTheScreenLayers) {
  engine::Canvas* low = MakeCanvas(0, "Low");
  engine::Canvas* high = MakeCanvas(3, "High");
  Element(*high, "Top", {0.5f, 0.5f}, {0, 0}, {100, 100})->AddComponent<Image>()->color = {0, 1, 0, 1};
  Element(*low, "Under", {0.5f, 0.5f}, {0, 0}, {100, 100})->AddComponent<Image>()->color = {1, 0, 0, 1};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  engine::DrawList list;
  for (engine::ScreenLayer* layer : engine::ScreenLayers::Sorted()) layer->DrawScreen(list, kW, kH);
  list.Replay(renderer_, nullptr);
  EXPECT_TRUE(Greenish(At(320, 180)));
}

}  // namespace
