// Tile layers, cameras (following, corner viewports, minimap images, culling) and lights, seen in the image.
#include <cstdint>
#include <vector>

#include "engine/render/light2d.h"
#include "engine/render/tile_renderer.h"
#include "engine/object/tilemap.h"
#include "render/render_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderTest, TileLayersDrawTheirSpritesAndPlainColours) {
  engine::MakeSprite("floor", engine::Bitmap(16, 16, kGreen));
  engine::MakeSprite("floor_2", engine::Bitmap(16, 16, kBlue));  // variant 2 of "floor"
  const engine::Tile floor{"floor", "floor", 0, {255, 255, 255, 255}};
  const engine::Tile moss{"moss", "floor", 2, {255, 255, 255, 255}};
  const engine::Tile pit{"pit", "", 0, {200, 0, 0, 255}};
  auto* go = engine::CreateGameObject("Floor");
  go->transform().SetPosition({1.0f, 0.0f, 0.0f});  // cell (0, 0) covers world [1, 2) x [0, 1)
  auto* layer = go->AddComponent<engine::TileLayer>();
  go->AddComponent<engine::TileLayerRenderer>();
  layer->SetTile({0, 0}, &floor);
  layer->SetTile({1, 0}, &moss);
  layer->SetTile({-3, -1}, &pit);
  EXPECT_EQ(Draw({1.5f, 0.5f}), kGreen);
  EXPECT_EQ(PixelAt({2.5f, 0.5f}), kBlue);
  EXPECT_EQ(PixelAt({-1.5f, -0.5f}), engine::Rgba(200, 0, 0));
  EXPECT_EQ(PixelAt({0.5f, 0.5f}), kBackground);
  // A sprite at the same sorting order stands on the floor, not under it.
  Put(Solid("hero", kRed), {1.5f, 0.5f}, -100);
  EXPECT_EQ(Draw({1.5f, 0.5f}), kRed);
  // Art registered again under the same name shows on the next frame.
  layer->SetTile({0, 1}, &floor);
  EXPECT_EQ(Draw({1.5f, 1.5f}), kGreen);
  engine::MakeSprite("floor", engine::Bitmap(16, 16, kWhite));
  EXPECT_EQ(Draw({1.5f, 1.5f}), kWhite);
  layer->ClearAllTiles();
  EXPECT_EQ(Draw({2.5f, 0.5f}), kBackground);
}

TEST_F(RenderTest, TheCameraFollowsItsTarget) {
  Put(Solid("red", kRed), {0.0f, 0.0f});
  auto* hero = engine::CreateGameObject("hero");
  hero->transform().SetPosition({3.0f, 2.0f, 0.0f});
  camera->Follow(hero);
  eng().RunFrame();
  EXPECT_EQ(camera->transform().position(), glm::vec3(3.0f, 2.0f, 0.0f));
  // The red sprite at the origin now shows 3 units left and 2 down of the centre.
  const auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->At(160 - 48, 90 + 32), kRed);
  EXPECT_EQ(frame->At(160, 90), kBackground);

  camera->Follow(hero, {0.0f, 0.0f}, 0.01f);  // glides: 1% of the gap left after a second
  hero->transform().SetPosition({13.0f, 2.0f, 0.0f});
  eng().RunFrames(30);  // half a second: a tenth of the gap left
  EXPECT_NEAR(camera->transform().position().x, 12.0f, 0.05f);
  engine::Destroy(hero);
  eng().RunFrames(2);  // a destroyed target just stops the camera
  EXPECT_EQ(camera->followTarget(), nullptr);
}

TEST_F(RenderTest, ScreenAndWorldPointsConvertBothWays) {
  camera->transform().SetPosition({4.0f, -1.0f, 0.0f});
  const glm::vec2 p = camera->WorldToScreen({5.0f, 0.0f, 0.0f}, 320, 180);
  EXPECT_EQ(p, glm::vec2(176.0f, 74.0f));
  const glm::vec3 w = camera->ScreenToWorld(p, 320, 180);
  EXPECT_NEAR(w.x, 5.0f, 1e-5f);
  EXPECT_NEAR(w.y, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(camera->HalfWidth(320, 180), 10.0f);
}

TEST_F(RenderTest, ASecondCameraDrawsIntoItsCorner) {
  Put(Solid("red", kRed), {0.0f, 0.0f});
  Put(Solid("far", kBlue), {30.0f, 0.0f});
  auto* mapGo = engine::CreateGameObject("Map Camera");
  mapGo->transform().SetPosition({30.0f, 0.0f, 0.0f});
  auto* map = mapGo->AddComponent<engine::Camera>();
  map->SetDepth(1);
  map->SetViewport({0.75f, 0.0f, 0.25f, 0.25f});  // top-right corner: x 240..319, y 0..44
  map->SetBackground(kGreen);
  map->SetOrthographicSize(2.8125f);  // 45 px / 5.625 units = 8 px per unit
  eng().RunFrame();
  const auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->At(242, 2), kGreen);
  EXPECT_EQ(frame->At(280, 22), kBlue);  // the far sprite, in the corner's centre
  EXPECT_EQ(frame->At(160, 90), kRed);   // the main view is untouched
  EXPECT_EQ(frame->At(238, 2), kBackground);
  EXPECT_EQ(engine::Camera::main(), camera);
}

TEST_F(RenderTest, AMinimapCameraDrawsIntoAnImage) {
  Put(Solid("far", kBlue), {30.0f, 0.0f});
  auto* mapGo = engine::CreateGameObject("Minimap");
  mapGo->transform().SetPosition({30.0f, 0.0f, 0.0f});
  auto* map = mapGo->AddComponent<engine::Camera>();
  map->SetBackground(kGreen);
  map->SetOrthographicSize(4.0f);  // 64 px / 8 units = 8 px per unit
  map->RenderToTexture(64, 64);
  eng().RunFrame();
  auto image = map->targetTexture();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->image().At(32, 32), kBlue);
  EXPECT_EQ(image->image().At(2, 2), kGreen);
  const auto frame = engine::CaptureFrame();  // the screen shows the main camera only
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->At(2, 2), kBackground);
  EXPECT_EQ(engine::Camera::main(), camera);
}

TEST_F(RenderTest, TheCullingMaskHidesLayers) {
  auto* r = Put(Solid("red", kRed), {0.0f, 0.0f});
  r->gameObject().SetLayer(5);
  EXPECT_EQ(Draw({0.1f, 0.1f}), kRed);
  camera->SetCullingMask(~(1u << 5));
  EXPECT_EQ(Draw({0.1f, 0.1f}), kBackground);
}

TEST_F(RenderTest, InTheDarkOnlyLightsShowTheWorld) {
  Put(Solid("floor", kWhite, 20, 12), {0.0f, 0.0f});
  engine::Lighting::SetAmbient({40, 40, 40});
  auto* lamp = engine::CreateGameObject("lamp");
  lamp->transform().SetPosition({3.0f, 0.0f, 0.0f});
  auto* light = lamp->AddComponent<engine::Light2D>();
  light->SetColor(kWhite);
  light->SetRadius(2.0f);
  const engine::Rgba lit = Draw({3.0f, 0.0f});
  const engine::Rgba edge = PixelAt({4.5f, 0.0f});
  const engine::Rgba dark = PixelAt({-3.0f, 0.0f});
  EXPECT_EQ(dark, engine::Rgba(40, 40, 40));
  EXPECT_GT(lit.r, 240);
  EXPECT_GT(edge.r, dark.r);
  EXPECT_LT(edge.r, lit.r);

  light->SetEnabled(false);  // put out
  EXPECT_EQ(Draw({3.0f, 0.0f}), engine::Rgba(40, 40, 40));

  auto* sun = engine::CreateGameObject("sun")->AddComponent<engine::Light2D>(engine::Light2D::Kind::Global);
  sun->SetColor(kWhite);
  EXPECT_EQ(Draw({-3.0f, 0.0f}), kWhite);
  sun->gameObject().SetActive(false);
  EXPECT_EQ(Draw({-3.0f, 0.0f}), engine::Rgba(40, 40, 40));
}

// A dim ambient is drawn through the tints, and the lights brighten only what lies under them: each colour
// ends up as painted × min(1, ambient + the lights over it), as a full light map would give. Below half an
// ambient, the brightest spots need more than doubling.
TEST_F(RenderTest, UnderADimAmbientLightsAddUpBeforeTheyClamp) {
  engine::MakeSprite("slab", engine::Bitmap(16, 16, kWhite));
  const engine::Tile slab{"slab", "slab", 0, {150, 150, 150, 255}};
  auto* go = engine::CreateGameObject("Floor");
  auto* layer = go->AddComponent<engine::TileLayer>();
  go->AddComponent<engine::TileLayerRenderer>()->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
  for (int y = -5; y < 5; ++y)
    for (int x = -9; x < 9; ++x) layer->SetTile({x, y}, &slab);
  auto lamp = [](glm::vec2 at) {
    auto* l = engine::CreateGameObject("lamp")->AddComponent<engine::Light2D>();
    l->transform().SetPosition({at, 0.0f});
    l->SetColor(kWhite);
    l->SetRadius(2.0f);
    l->SetInnerRadius(0.9f);  // even strength over most of the disc
    l->SetIntensity(0.4f);
    return l;
  };
  lamp({-4.0f, 0.0f});
  lamp({3.0f, 0.0f});
  lamp({3.5f, 0.0f});
  auto near = [](engine::Rgba got, int r, int g) {
    EXPECT_NEAR(got.r, r, 3) << int(got.r);
    EXPECT_NEAR(got.g, g, 3) << int(got.g);
  };
  struct Case {
    std::uint8_t ambient;
    int unlitR, unlitG, oneR, oneG;
  };
  // Painted 150 (75 in green through the layer's tint), times the ambient; one light adds 0.4 to it.
  for (const Case& c : std::vector<Case>{{128, 75, 37, 135, 67}, {80, 47, 24, 107, 54}}) {
    SCOPED_TRACE(int(c.ambient));
    engine::Lighting::SetAmbient({c.ambient, c.ambient, c.ambient});
    near(Draw({0.0f, 3.5f}), c.unlitR, c.unlitG);
    near(PixelAt({-4.0f, 0.0f}), c.oneR, c.oneG);
    // Two lights over the same spot clamp at 1, so the red is as painted and no brighter.
    near(PixelAt({3.25f, 0.0f}), 150, 75);
  }
}

TEST_F(RenderTest, InDaylightAPointLightGlows) {
  const engine::Rgba grey{100, 100, 100};
  Put(Solid("floor", grey, 20, 12), {0.0f, 0.0f});
  auto* light = engine::CreateGameObject("torch")->AddComponent<engine::Light2D>();
  light->SetRadius(2.0f);
  const engine::Rgba centre = Draw({0.0f, 0.0f});
  EXPECT_GT(centre.r, grey.r + 40);
  EXPECT_GT(centre.r, centre.b);  // the default light is warm
  EXPECT_EQ(PixelAt({5.0f, 0.0f}), grey);
}

TEST_F(RenderTest, ASceneLoadTurnsTheLightsBackOn) {
  engine::Lighting::SetAmbient({0, 0, 0});
  engine::SceneRegistry::Register("render_test_empty", [](engine::Scene&) {});
  eng().LoadScene("render_test_empty");
  eng().RunFrame();
  EXPECT_EQ(engine::Lighting::ambient(), engine::Rgba(255, 255, 255));
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// A wall layer sorted with the sprites: a character south of a wall row stands in front of it, one north of
// the row is hidden by it; a wall layer that does not sort with sprites draws whole under them.
TEST_F(RenderTest, ACharacterPassesBehindAWallAboveItAndInFrontOfOneBelow) {
  engine::MakeSprite("wall", engine::Bitmap(16, 16, kGreen));
  const engine::Tile wall{"wall", "wall", 0, {255, 255, 255, 255}};
  auto* go = engine::CreateGameObject("Walls");
  auto* layer = go->AddComponent<engine::TileLayer>();
  auto* look = go->AddComponent<engine::TileLayerRenderer>();
  look->SetSortingOrder(10);
  look->SetSortsWithSprites(true);
  for (int x = -2; x <= 2; ++x) layer->SetTile({x, 0}, &wall);  // one row: world y in [0, 1)
  // A 1 × 2 character standing on its feet overlaps the row from either side.
  const auto hero = engine::MakeSprite("hero", engine::Bitmap(16, 32, kRed), {0.5f, 0.0f});
  auto* h = Put(hero, {0.5f, -0.5f}, 10);  // feet below the row: its head covers the wall's lower half
  EXPECT_EQ(Draw({0.5f, 0.25f}), kRed);
  h->transform().SetPosition({0.5f, 0.5f, 0.0f});  // feet inside the row, above its lower edge: behind it
  EXPECT_EQ(Draw({0.5f, 0.75f}), kGreen);
  EXPECT_EQ(PixelAt({0.5f, 1.25f}), kRed);  // the head shows above the wall
  // A torch hung on the wall, its lower edge level with the row's: on the wall, whichever came first.
  Put(Solid("torch", kBlue), {-1.5f, 0.5f}, 10);
  EXPECT_EQ(Draw({-1.5f, 0.5f}), kBlue);
  look->SetSortsWithSprites(false);
  EXPECT_EQ(Draw({0.5f, 0.75f}), kRed);
}

TEST_F(RenderTest, AFollowingCameraStopsAtItsBoundsAndCentresOnASmallerBox) {
  // The view is 20 × 11.25 units.
  auto* hero = engine::CreateGameObject("hero");
  camera->Follow(hero);
  camera->SetBounds({-20.0f, -10.0f}, {20.0f, 10.0f});
  struct Case {
    glm::vec2 hero, centre;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},           // inside: follows
      {{19.0f, 0.0f}, {10.0f, 0.0f}},         // the right edge stops the view
      {{-30.0f, -30.0f}, {-10.0f, -4.375f}},  // beyond the lower-left corner
      {{5.0f, 9.0f}, {5.0f, 4.375f}},         // top edge
  };
  for (const Case& c : cases) {
    hero->transform().SetPosition({c.hero, 0.0f});
    eng().RunFrame();
    EXPECT_NEAR(camera->transform().position().x, c.centre.x, 1e-4f) << c.hero.x << "," << c.hero.y;
    EXPECT_NEAR(camera->transform().position().y, c.centre.y, 1e-4f) << c.hero.x << "," << c.hero.y;
  }
  // A room narrower and lower than the view: it sits in the middle wherever the hero walks.
  camera->SetBounds({2.0f, 1.0f}, {12.0f, 7.0f});
  hero->transform().SetPosition({3.0f, 6.5f, 0.0f});
  eng().RunFrame();
  EXPECT_NEAR(camera->transform().position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(camera->transform().position().y, 4.0f, 1e-4f);
  camera->ClearBounds();
  eng().RunFrame();
  EXPECT_NEAR(camera->transform().position().x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace render_test
