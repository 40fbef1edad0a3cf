// The dungeon scene ("Loop"): one room-first floor of walk-shaped rooms, painted on four tile layers, furnished
// with props, traps, spawn runes, portals and chests and populated with floor-scaled enemies; the player starts
// in the first room and the way down waits in the last. The starter builds it all on the first frame after loading,
// dressed for the depth reached.
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/camera_bounds.h"
#include "content/draw_order.h"
#include "content/art/prop_art.h"
#include "content/hud/economy_hud.h"
#include "content/hud/hud.h"
#include "content/hud/juice.h"
#include "content/registrations.h"
#include "content/scenes/hub_characters.h"
#include "content/scenes/run_loop_parts.h"
#include "content/scenes/boss_fight.h"
#include "content/scenes/depth_dressing.h"
#include "content/sound/feedback_sounds.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/loop_floor.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/scene_begin.h"
#include "economy/npc_function.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "engine/object/scene.h"
#include "engine/object/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/change_scene.h"
#include "shell/last_time.h"

namespace {

void DrawLayer(engine::TileLayer& layer, int order) {
  auto* renderer = layer.gameObject().AddComponent<engine::TileLayerRenderer>();
  renderer->SetSortingOrder(order);
  renderer->SetSortsWithSprites(order == draw_order::kStanding);  // walls stand: sorted row by row
}

/// The furnishing data with the templates this build has; a missing one is named once instead of at every copy.
FurnishingConfig AvailableFurnishing() {
  FurnishingConfig config = *FurnishingConfig::Loop();
  std::vector<std::string> enemies;
  for (const std::string& name : config.enemyTemplates) {
    if (engine::Templates::Has(name)) {
      enemies.push_back(name);
    } else {
      engine::log::Warning("The dungeon leaves out enemy template '{0}': it is not registered", name);
    }
  }
  config.enemyTemplates = std::move(enemies);
  std::erase_if(config.props, [](const std::shared_ptr<const Prop>& p) {
    if (engine::Templates::Has(p->GameObjectProp)) return false;
    engine::log::Warning("The dungeon leaves out prop '{0}': template '{1}' is not registered", p->name,
                         p->GameObjectProp);
    return true;
  });
  return config;
}

engine::GameObject* BuildExit() {
  EnsurePropArt();
  engine::GameObject* exit = engine::CreateGameObject("ChangeScene");
  auto* stairs = exit->AddComponent<engine::SpriteRenderer>();
  stairs->SetSprite("prop_exit");
  stairs->SetSortingOrder(draw_order::kGround);
  auto* glow = exit->AddComponent<engine::Light2D>();
  glow->SetColor(engine::Rgba(150, 190, 255));
  glow->SetRadius(3.0f);
  glow->SetIntensity(0.9f);
  MarkExit(*exit);
  return exit;
}

/// The countdown in the HUD's timer area.
void BuildCountdown(const HudObjects& hud) {
  engine::Text* label = engine::MakeLabel(hud.timerArea->transform(), "LastTime", "", engine::UiPlace::Fill(), 34);
  label->bold = true;
  label->color = {1.0f, 0.9f, 0.62f, 1.0f};
  hud.timerArea->AddComponent<LastTime>()->lastTime = label;
}

void BuildLoop(engine::Scene&) {
  DungeonObjects floor = CreateDungeonObjects(DungeonTileSet::Load(DungeonDataPath("tiles.json")));
  DrawLayer(*floor.floor, draw_order::kFloor);
  DrawLayer(*floor.corridor, draw_order::kCorridor);
  DrawLayer(*floor.wall, draw_order::kStanding);
  DrawLayer(*floor.upWall, draw_order::kStanding);
  LoopFloor::AddWallColliders(floor);
  LoopFloor::Configure(floor);

  RoomFirstDungeonGenerator& generator = *floor.generator;

  engine::GameObject* player = engine::Instantiate("Player", {0.0f, 0.0f, 0.0f});
  engine::GameObject* exit = BuildExit();
  generator.changeScene = exit;
  // The generator keeps the exit on this spot; until the floor is built it is far from the player, who also
  // starts at the origin, so the exit cannot be taken before there is a floor.
  generator.levelPosition = {-1000.0f, -1000.0f};
  ChangeScene* change = nullptr;
  HudObjects hud;
  if (player) {
    generator.player = player;
    hud = BuildHud(*player);
    change = MakeSceneChange(*exit, hud, 1.0f);
    BuildCountdown(hud);
    FillRunHud(hud);
    // The rooms' chests are opened as the hub's are: the interaction service and its round button.
    NpcFunction* service = BuildNpcService();
    if (hud.sceneButtons)
      BuildInteractButton(hud.sceneButtons->transform(), service->gameObject(), kInteractFromBottomRight);
  }

  const FurnishingObjects furnishing = CreateFurnishingObjects(floor, AvailableFurnishing());
  BuildBossFight(furnishing, *exit, hud);

  // The records and the save manager, which keeps the box-prop chance in step with the floor reached.
  BuildSaveRecords();
  BuildFeedbackSounds();

  auto* starter = engine::CreateGameObject("SceneBegin")->AddComponent<SceneBegin>();
  starter->roomFirstDungeonGeneratorroom = floor.generator;

  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(7.5f);  // three screen pixels to an art pixel on 720 lines, as in the hub
  camera->SetPixelSnap(engine::kDefaultPixelsPerUnit);
  camera->SetBackground(engine::Rgba::Hex("#0e0c0b"));
  if (player) camera->Follow(player, {0.0f, 0.5f}, 0.02f);
  KeepCameraOnFloor(*cameraObject, {floor.floor, floor.corridor, floor.wall, floor.upWall});
  engine::Lighting::SetAmbient(engine::Rgba(150, 140, 150));
  DressForDepth(*starter, floor, camera, change);
}

}  // namespace

void content::RegisterLoopScene() { engine::SceneRegistry::Register("Loop", BuildLoop); }
