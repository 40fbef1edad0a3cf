// The market ("market"): a small walled square with the hub's characters, the gold label, the bag and the
// interact button, where the economy can be seen and tried on its own. The real hub is furnished the same way.
#include <cstdlib>

#include "content/economy_hud.h"
#include "content/hub_characters.h"
#include "content/training_art.h"
#include "content/training_scene.h"
#include "economy/guid_text.h"
#include "engine/api.h"
#include "engine/input/joystick.h"
#include "engine/physics/tile_collider.h"
#include "engine/render/camera.h"
#include "engine/render/tile_renderer.h"
#include "engine/scene.h"
#include "engine/tilemap.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "player/joystick_key_driver.h"
#include "player/player_input_handler.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"

namespace {

// Half extents in tiles, given to PaintFence for the fence. The floor loop paints three tiles
// further on every side, x from -13 to 13 and y from -9 to 9, so there is still grass beyond these
// limits.
constexpr int kHalfWidth = 10, kHalfHeight = 6;

/// Reads the player's saved attributes before the first frame, ahead of the characters that price from them.
class LoadSaveOnStart : public engine::Component {
 protected:
  // Looks for the DataSaveManager on its own object, so the two must be added to the same one.
  // Without a manager there, nothing is loaded.
  void OnStart() override {
    if (auto* saves = GetComponent<DataSaveManager>()) saves->LoadData();
  }
};

void BuildSquare() {
  EnsureTrainingGroundSprites();
  // SetTile receives the addresses of these tiles, so they are static and stay valid after
  // BuildSquare returns.
  static const engine::Tile sand{"sand", "training_sand", 0};
  static const engine::Tile grass[2] = {{"grass", "training_grass", 0}, {"grass", "training_grass", 1}};
  static const engine::Tile fence{"fence", "training_fence", 0};
  engine::GameObject* floor = engine::CreateGameObject("Floor");
  auto* tiles = floor->AddComponent<engine::TileLayer>();
  floor->AddComponent<engine::TileLayerRenderer>()->SetSortingOrder(-100);
  // Sand fills |x| up to 8 and |y| up to 5, grass the rest. The grass index follows the parity of
  // x + y, giving a checkerboard. The cast to unsigned matters for negative cells: x = -12, y = -9
  // gives -201, whose signed remainder would be -1, outside the array, while the unsigned one is
  // 1.
  for (int x = -kHalfWidth - 3; x <= kHalfWidth + 3; ++x)
    for (int y = -kHalfHeight - 3; y <= kHalfHeight + 3; ++y)
      tiles->SetTile({x, y}, std::abs(x) <= kHalfWidth - 2 && std::abs(y) <= kHalfHeight - 1
                                 ? &sand
                                 : &grass[static_cast<unsigned>(x * 7 + y * 13) % 2u]);
  // The fence has a layer of its own because the collider belongs to the whole layer; on the
  // floor's layer it would take in the sand and grass too. Order -90 draws it over the floor at
  // -100.
  engine::GameObject* walls = engine::CreateGameObject("Fence");
  auto* fenceTiles = walls->AddComponent<engine::TileLayer>();
  walls->AddComponent<engine::TileLayerRenderer>()->SetSortingOrder(-90);
  walls->AddComponent<engine::TileLayerCollider>();
  PaintFence(*fenceTiles, kHalfWidth, kHalfHeight, &fence);
}

// Objects are made before whatever receives them: the characters before the HUD that is given one
// of them, the canvas before the joystick inside it, the player before the camera that follows it.
const engine::SceneRegistration kMarket("market", [](engine::Scene&) {
  BuildSquare();
  engine::GameObject* player = engine::Instantiate("Player", {0.5f, 0.5f, 0.0f});

  engine::GameObject* data = engine::CreateGameObject("data");
  data->SetTag("data");
  data->AddComponent<DeathAtt>();
  data->AddComponent<DidDelAtt>();
  data->AddComponent<DataSaveManager>();
  data->AddComponent<LoadSaveOnStart>();

  engine::GameObject* characters = FurnishHubCharacters(HubCharacters());
  engine::CreateGameObject("GuidText")->AddComponent<GuidText>();  // developers: O exports the help list, I imports it
  // Null when the characters have no "NpcFunction" child; the HUD is then built with a null object
  // in its place.
  engine::Transform* service = characters->transform().Find("NpcFunction");

  engine::Canvas* hud = engine::MakeCanvas("HUD", 10);
  BuildEconomyHud(hud->transform(), service ? &service->gameObject() : nullptr);
  if (player) {
    engine::FixedJoystick* stick = engine::MakeJoystick(
        hud->transform(), "Joystick", engine::UiPlace::At({0.0f, 0.0f}, {40.0f, 40.0f}, {200.0f, 200.0f}));
    // The input handler and the key driver share this one stick, so both work on the same state.
    // The handler is optional here, the driver is added either way.
    if (auto* input = player->GetComponent<PlayerInputHandler>()) input->joystick = stick;
    player->AddComponent<JoystickKeyDriver>()->joystick = stick;
  }
  engine::MakeLabel(hud->transform(), "Help",
                    "集市  <color=#ffe08a>WASD</color> 移动  <color=#ffe08a>E</color> 交互  "
                    "<sprite=\"button\" index=42> 出现时可交互",
                    engine::UiPlace::At({0.0f, 1.0f}, {20.0f, -20.0f}, {560.0f, 40.0f}), 22,
                    engine::TextAlign::MiddleLeft);

  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The size is half the visible height, so the view is 11 world units tall.
  camera->SetOrthographicSize(5.5f);
  camera->SetBackground(engine::Rgba::Hex("#2c3a24"));
  if (player) camera->Follow(player, {0.0f, 0.5f}, 0.02f);
});

}  // namespace
