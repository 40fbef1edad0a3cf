/*
 * Builds the "training" scene: a fenced yard with a player, touch controls, a following camera,
 * practice targets and a global light. BuildTraining makes the ground first, because the camera is
 * later bound to it, and the player before the controls, because the buttons bind to that object.
 * Two lists kept for the life of the program, spawns and extra steps, let other code extend the
 * scene; they are read on each build, so additions must come before the build they are meant for.
 */
#include "content/registrations.h"
#include "content/scenes/training_scene.h"

#include <vector>

#include "content/scenes/camera_bounds.h"
#include "content/draw_order.h"
#include "content/art/training_art.h"
#include "core/scene_records.h"
#include "effects/gol_light.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/physics/tile_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_renderer.h"
#include "engine/object/scene.h"
#include "engine/object/tilemap.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "player/joystick_key_driver.h"
#include "player/player_input_handler.h"
#include "shell/death_att.h"

namespace {

constexpr int kHalfWidth = 11, kHalfHeight = 7;  // the yard inside the fence, in tiles

// The list is created on first use, so code running during static initialisation can add to it
// whatever the order of the source files. Building the scene only reads it, so added spawns stay
// for later builds and follow the four listed here.
std::vector<TrainingSpawn>& Spawns() {
  static std::vector<TrainingSpawn> spawns = {
      {"TrainingDummy", {3.5f, 1.5f}},
      {"TrainingDummy", {5.0f, -1.0f}},
      {"TrainingDummy", {3.0f, -3.0f}},
      {"TrainingDummy", {-5.0f, 2.5f}},
  };
  return spawns;
}

std::vector<std::function<void(engine::Scene&, engine::GameObject&)>>& Steps() {
  static std::vector<std::function<void(engine::Scene&, engine::GameObject&)>> steps;
  return steps;
}

/// Paints the yard; returns its ground layer (what the camera keeps to).
engine::TileLayer* BuildGround() {
  EnsureTrainingGroundSprites();
  // Static because the layers are given pointers to these tiles, which must not dangle once this
  // function returns.
  static const engine::Tile grass[4] = {{"grass", "training_grass", 0},
                                        {"grass", "training_grass", 1},
                                        {"grass", "training_grass", 2},
                                        {"grass", "training_grass", 3}};
  static const engine::Tile sand{"sand", "training_sand", 0};
  static const engine::Tile fence{"fence", "training_fence", 0};

  engine::GameObject* floor = engine::CreateGameObject("Floor");
  auto* floorTiles = floor->AddComponent<engine::TileLayer>();
  floor->AddComponent<engine::TileLayerRenderer>()->SetSortingOrder(draw_order::kFloor);
  // The floor runs past the fence: x goes from -15 to 15 while the fence stands at -12 and 11, so
  // there is grass beyond it on all four sides.
  for (int x = -kHalfWidth - 4; x <= kHalfWidth + 4; ++x)
    for (int y = -kHalfHeight - 4; y <= kHalfHeight + 4; ++y) {
      // Despite the name this is a filled patch, 13 by 9 cells, centred on cell (0, 0).
      const bool ring = std::abs(x) <= 6 && std::abs(y) <= 4;
      // The cast comes before the remainder so that negative cells still give an index from 0 to
      // 3. At (-7, 0) the sum is -49, which gives 3; a signed remainder would give -1 and read
      // outside the array.
      floorTiles->SetTile({x, y}, ring ? &sand : &grass[static_cast<unsigned>(x * 7 + y * 13) % 4u]);
    }

  engine::GameObject* walls = engine::CreateGameObject("Fence");
  auto* fenceTiles = walls->AddComponent<engine::TileLayer>();
  auto* fenceLook = walls->AddComponent<engine::TileLayerRenderer>();
  fenceLook->SetSortingOrder(draw_order::kStanding);
  fenceLook->SetSortsWithSprites(true);
  // The fence object gets a collider and the floor object does not, so the ground tiles add
  // nothing solid.
  walls->AddComponent<engine::TileLayerCollider>();
  PaintFence(*fenceTiles, kHalfWidth, kHalfHeight, &fence);
  return floorTiles;
}

engine::RectTransform* UiElement(engine::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size) {
  engine::GameObject* go = engine::CreateGameObject(name, &parent->transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchor(anchor);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

engine::Text* Label(engine::GameObject* parent, const engine::UiText& text, int size, engine::TextAlign align) {
  engine::GameObject* go = engine::CreateGameObject("Text", &parent->transform());
  go->AddComponent<engine::RectTransform>()->Stretch();
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = size;
  label->alignment = align;
  // The label stretches over its whole parent, so it must not take the touches meant for the
  // button beneath.
  label->raycastTarget = false;
  return label;
}

/// A round hold-to-use button whose press and release call the input handler's operations by name.
engine::GameObject* ActionButton(engine::GameObject* canvas, engine::GameObject& player, const char* name,
                                 const char* labelKey, glm::vec2 position, float size, const char* down, const char* up,
                                 glm::vec4 color) {
  engine::RectTransform* rect = UiElement(canvas, name, {1.0f, 0.0f}, position, {size, size});
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->color = color;
  // Half the side as corner radius makes the square a circle: size 150 gives 75.
  image->cornerRadius = size / 2;
  image->borderWidth = 3;
  auto* button = rect->gameObject().AddComponent<engine::Button>();
  // The operation names are plain strings, so the compiler will not notice a misspelt one. They
  // must match the player's operations exactly, odd capitals included.
  button->onPress.AddBinding(&player, down);
  // A null `up` means that letting go does nothing, as for the back jump, which acts on the press
  // alone.
  if (up) button->onRelease.AddBinding(&player, up);
  Label(&rect->gameObject(), engine::UiText::Key(labelKey), static_cast<int>(size * 0.28f),
        engine::TextAlign::MiddleCenter)
      ->bold = true;
  return &rect->gameObject();
}

engine::FixedJoystick* BuildControls(engine::GameObject& player) {
  engine::GameObject* canvasObject = engine::CreateGameObject("Controls");
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;

  engine::RectTransform* stick = UiElement(canvasObject, "Joystick", {0.0f, 0.0f}, {190.0f, 190.0f}, {220.0f, 220.0f});
  auto* joystick = stick->gameObject().AddComponent<engine::FixedJoystick>();
  joystick->color = glm::vec4(0.1f, 0.12f, 0.18f, 0.45f);

  // As in the run's HUD: out of a keyboard player's way until a finger touches the screen.
  auto* touch = canvasObject->AddComponent<engine::TouchControls>();
  // The stick and the three buttons are shown and hidden together. A braced list is evaluated from
  // left to right, so the buttons are also created in this order. The help text below is left out
  // of the list and so is not governed by it.
  touch->controls = {
      &stick->gameObject(),
      ActionButton(canvasObject, player, "AttackButton", "hud.attack", {-170.0f, 150.0f}, 150.0f,
                   "OnprimaryAttackInputDown", "OnprimaryAttackInputUp", {0.78f, 0.25f, 0.22f, 0.75f}),
      ActionButton(canvasObject, player, "SkillButton", "hud.skill", {-330.0f, 110.0f}, 110.0f,
                   "OnprimarySkillInputDown", "OnprimarySkillInputUp", {0.22f, 0.45f, 0.85f, 0.75f}),
      ActionButton(canvasObject, player, "BackJumpButton", "hud.backJump", {-220.0f, 290.0f}, 110.0f, "OnBackJumpDown",
                   nullptr, {0.3f, 0.65f, 0.35f, 0.75f}),
  };
  // Comes after the list is filled, so that it has the controls to work on.
  touch->Apply();

  engine::RectTransform* help = UiElement(canvasObject, "Help", {0.0f, 1.0f}, {400.0f, -60.0f}, {760.0f, 90.0f});
  Label(&help->gameObject(), engine::UiText::Key("training.help"), 26, engine::TextAlign::UpperLeft);
  return joystick;
}

void BuildTraining(engine::Scene&) {
  engine::TileLayer* ground = BuildGround();

  // This scene's data object carries the death record but no DidDelAtt, so a state dump taken here
  // has null for bestFloor unless an added step supplies one.
  engine::GameObject* data = engine::CreateGameObject("data");
  data->SetTag(tags::kData);
  data->AddComponent<DeathAtt>();

  engine::GameObject* player = engine::Instantiate("Player", {-2.0f, 0.0f, 0.0f});
  engine::FixedJoystick* joystick = BuildControls(*player);
  // The input handler and the key driver share one joystick, so keys and touch reach the player
  // through the same stick.
  if (auto* input = player->GetComponent<PlayerInputHandler>()) input->joystick = joystick;
  player->AddComponent<JoystickKeyDriver>()->joystick = joystick;

  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(4.5f);
  camera->SetPixelSnap(engine::kDefaultPixelsPerUnit);
  camera->SetBackground(engine::Rgba::Hex("#2c3a24"));
  camera->Follow(player, {0.0f, 0.5f}, 0.02f);
  // The limit is the floor layer and not the fence, so the view may show some of the grass
  // outside.
  KeepCameraOnFloor(*cameraObject, {ground});

  for (const TrainingSpawn& s : Spawns()) engine::Instantiate(s.templateName, glm::vec3(s.position, 0.0f));
  // Daylight over the yard; the same light would be out in the dungeon.
  engine::GameObject* sun = engine::CreateGameObject("Sun");
  sun->AddComponent<engine::Light2D>(engine::Light2D::Kind::Global);
  sun->AddComponent<GolLight>();

  engine::Scene& scene = engine::Engine::Get().scene();
  // Steps run last, in the order they were added, so they find the player, camera and spawns in
  // place. A step must not add another step from here, since growing the vector would invalidate
  // this loop.
  for (const auto& step : Steps()) step(scene, *player);
}

}  // namespace

// The fence lies just outside the yard: half sizes 11 and 7 put it at columns -12 and 11 and rows
// -8 and 7, leaving 22 by 14 cells free. The lower side is one further from zero because cell 0
// counts towards the upper half. Corners are set by both loops, with the same tile.
void PaintFence(engine::TileLayer& layer, int halfWidth, int halfHeight, const engine::Tile* fence) {
  for (int x = -halfWidth - 1; x <= halfWidth; ++x) {
    layer.SetTile({x, -halfHeight - 1}, fence);
    layer.SetTile({x, halfHeight}, fence);
  }
  for (int y = -halfHeight - 1; y <= halfHeight; ++y) {
    layer.SetTile({-halfWidth - 1, y}, fence);
    layer.SetTile({halfWidth, y}, fence);
  }
}

void AddTrainingSpawn(TrainingSpawn spawn) { Spawns().push_back(std::move(spawn)); }

// The step is kept and runs again on each later build, so whatever it captures must live as long
// as the program.
void AddTrainingSceneStep(std::function<void(engine::Scene&, engine::GameObject&)> step) {
  Steps().push_back(std::move(step));
}

void content::RegisterTrainingScene() { engine::SceneRegistry::Register("training", BuildTraining); }
