/*
 * Builds the "Home" scene in code: a walled room with lights and corner props, then the player,
 * the HUD, the stairs down and the camera. Other files add steps through AddHomeFurnishing, and
 * BuildHome runs them at the end, when the player and the HUD they are handed exist. The tile
 * layers BuildRoom returns go on to the camera, which is kept inside them.
 */
#include "content/scenes/home_scene.h"

#include <vector>

#include "content/scenes/camera_bounds.h"
#include "content/draw_order.h"
#include "content/art/prop_art.h"
#include "content/hud/hud.h"
#include "content/hud/juice.h"
#include "content/registrations.h"
#include "content/scenes/run_loop_parts.h"
#include "content/sound/feedback_sounds.h"
#include "content/sound/music.h"
#include "shell/change_scene.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_art.h"
#include "dungeon/dungeon_tile_set.h"
#include "engine/object/api.h"
#include "engine/physics/tile_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "engine/object/scene.h"
#include "engine/object/tilemap.h"

namespace {

// A static inside the function is made on first use, so a step can be added before anything else
// here has run.
std::vector<HomeFurnishing>& Furnishings() {
  static std::vector<HomeFurnishing> steps;
  return steps;
}

const engine::Tile* Pick(const std::vector<const engine::Tile*>& tiles, int x, int y) {
  if (tiles.empty()) return nullptr;
  // Mostly the plain first variant, now and then another: a worn floor, not a checkerboard.
  const unsigned hash = static_cast<unsigned>(x * 73856093 ^ y * 19349663);
  // The choice depends on the cell alone, so the room looks the same on each visit. Cell (1, 0)
  // hashes to 73856093, which leaves 3 when divided by 5, and gets the first tile; cell (0, 0)
  // hashes to 0 and gets the second, if there is one.
  return (hash % 5u != 0u || tiles.size() == 1) ? tiles[0] : tiles[1 + hash % (tiles.size() - 1)];
}

/// Paints the room; returns its floor and wall layers (what the camera keeps to).
std::vector<engine::TileLayer*> BuildRoom() {
  const auto tiles = DungeonTileSet::Load(DungeonDataPath("tiles.json"));
  // If the tile set can't be loaded the room has no floor or walls, and the empty list leaves the
  // camera without bounds.
  if (!tiles) return {};
  RegisterDungeonTileArt(*tiles);
  constexpr int w = HomeRoom::halfWidth, h = HomeRoom::halfHeight;

  engine::GameObject* floor = engine::CreateGameObject("Floor");
  auto* floorTiles = floor->AddComponent<engine::TileLayer>();
  floor->AddComponent<engine::TileLayerRenderer>()->SetSortingOrder(draw_order::kFloor);
  const auto floorArt = tiles->Array("floorTile");
  // The upper ends are left out: with w = 10 the floor runs from -10 to 9, and the side walls
  // stand at -11 and 10.
  for (int x = -w; x < w; ++x)
    for (int y = -h; y < h; ++y) floorTiles->SetTile({x, y}, Pick(floorArt, x, y));

  engine::GameObject* walls = engine::CreateGameObject("Wall");
  auto* wallTiles = walls->AddComponent<engine::TileLayer>();
  auto* wallLook = walls->AddComponent<engine::TileLayerRenderer>();
  wallLook->SetSortingOrder(draw_order::kStanding);
  wallLook->SetSortsWithSprites(true);
  walls->AddComponent<engine::TileLayerCollider>();
  const auto top = tiles->Array("wallTop"), bottom = tiles->Array("wallBottom"), full = tiles->Array("wallFull");
  const auto left = tiles->Array("wallSiderLeft"), right = tiles->Array("wallSideRight");
  for (int x = -w - 1; x <= w; ++x) {
    wallTiles->SetTile({x, h}, Pick(top, x, h));
    wallTiles->SetTile({x, -h - 1}, Pick(bottom, x, -h - 1));
  }
  for (int y = -h; y < h; ++y) {
    // The left column takes the `right` art and the right column the `left` art; mind this when
    // changing either.
    wallTiles->SetTile({-w - 1, y}, Pick(right, -w - 1, y));
    wallTiles->SetTile({w, y}, Pick(left, w, y));
  }
  // The top and bottom rows above ran through the corners too, so this has to come after them to
  // replace those four tiles.
  for (int x : {-w - 1, w}) {
    wallTiles->SetTile({x, h}, Pick(full, x, h));
    wallTiles->SetTile({x, -h - 1}, Pick(full, x, -h - 1));
  }
  return {floorTiles, wallTiles};
}

void BuildLights() {
  engine::Lighting::SetAmbient(engine::Rgba(120, 110, 120));
  // Torches on the top wall, warm lamps low in the room.
  for (const float x : {-7.5f, -3.5f, 3.5f, 7.5f})
    engine::Instantiate("WallTorch", {x, static_cast<float>(HomeRoom::halfHeight) + 0.5f, 0.0f});
  const glm::vec2 spots[] = {{-7.5f, -4.0f}, {7.5f, -4.0f}, {0.0f, 0.0f}};
  for (const glm::vec2 p : spots) {
    engine::GameObject* lamp = engine::CreateGameObject("Lamp");
    lamp->transform().SetPosition({p, 0.0f});
    auto* light = lamp->AddComponent<engine::Light2D>();
    light->SetColor(engine::Rgba(255, 205, 140));
    // The lamp in the middle reaches further, 8 against 5, to cover the open centre.
    light->SetRadius(p == glm::vec2(0.0f) ? 8.0f : 5.0f);
    light->SetIntensity(0.8f);
  }
}

/// A few crates and barrels in the corners; the middle of the room stays free for the hub's characters.
void BuildCornerProps() {
  const struct {
    const char* sprite;
    glm::vec2 at;
  } props[] = {{"prop_crate", {-9.5f, 5.5f}},  {"prop_barrel", {-8.5f, 5.5f}}, {"prop_barrel", {9.5f, 5.5f}},
               {"prop_crate", {-9.5f, -5.5f}}, {"prop_crate", {9.5f, -5.5f}},  {"prop_barrel", {9.5f, -4.5f}}};
  // A prop that can't be made is skipped and the others are still placed.
  for (const auto& p : props)
    if (engine::GameObject* prop = engine::Instantiate("FloorProp", {p.at, 0.0f}))
      if (auto* sprite = prop->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(p.sprite);
}

engine::GameObject* BuildWayDown() {
  // Needed before "prop_exit" is asked for by name below.
  EnsurePropArt();
  engine::GameObject* door = engine::CreateGameObject("ChangeScene");
  door->transform().SetPosition({HomeRoom::ExitPosition(), 0.0f});
  auto* stairs = door->AddComponent<engine::SpriteRenderer>();
  stairs->SetSprite("prop_exit");
  stairs->SetSortingOrder(draw_order::kGround);
  auto* glow = door->AddComponent<engine::Light2D>();
  glow->SetColor(engine::Rgba(150, 190, 255));
  glow->SetRadius(3.0f);
  glow->SetIntensity(0.9f);
  MarkExit(*door);
  return door;
}

void BuildHome(engine::Scene& scene) {
  const std::vector<engine::TileLayer*> room = BuildRoom();
  BuildLights();
  BuildCornerProps();
  BuildSaveRecords();
  BuildFeedbackSounds();

  engine::GameObject* player = engine::Instantiate("Player", glm::vec3(HomeRoom::PlayerStart(), 0.0f));
  // The HUD, the exit, the camera's target and the furnishing all need the player, so the build
  // stops here without one.
  if (!player) return;
  const HudObjects hud = BuildHud(*player);
  // The HUD comes first because the scene change is given its objects.
  MakeSceneChange(*BuildWayDown(), hud, 1.0f)->HomeAudioClip = HubMusic();

  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(7.5f);  // the whole room in sight, top wall and torches included
  camera->SetPixelSnap(engine::kDefaultPixelsPerUnit);
  camera->SetBackground(engine::Rgba::Hex("#0e0c0b"));
  camera->Follow(player, {0.0f, 0.5f}, 0.02f);
  // Starts the camera over the player instead of leaving it to travel there from the origin.
  cameraObject->transform().SetPosition({glm::vec2(player->transform().position()), -10.0f});
  KeepCameraOnFloor(*cameraObject, room);

  // Steps run in the order they were added, so a later one can find what an earlier one made.
  for (const HomeFurnishing& step : Furnishings()) step(scene, *player, hud);
}

}  // namespace

// A step added after the scene is built takes effect the next time it is built.
void AddHomeFurnishing(HomeFurnishing step) { Furnishings().push_back(std::move(step)); }

// Just stores the builder under its name; the room is made when the scene is loaded.
void content::RegisterHomeScene() { engine::SceneRegistry::Register("Home", BuildHome); }
