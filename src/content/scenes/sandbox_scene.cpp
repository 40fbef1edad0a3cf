// The sandbox ("sandbox"): one torch-lit room where every engine service shows itself at work. A wanderer walks
// on a slate floor (joystick, WASD, arrows or a game pad) and stops at brick walls and a pillar; a slime hops
// and its landing, an animation event, plays a splat; a wall torch lights the room; the side panel has Chinese
// rich text with colours and inline sprites, a volume slider to drag, a button that puts the torch out and a
// map drawn by a second camera.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "content/art/sandbox_art.h"
#include "content/registrations.h"
#include "content/scenes/sandbox_tuning.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/ui/joystick.h"
#include "engine/data/assets.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "engine/object/scene.h"
#include "engine/object/tilemap.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace {

// The room in cells: walls on the outer ring, a 2 x 2 pillar right of where the wanderer starts.
constexpr int kLeft = -8, kRight = 7, kBottom = -6, kTop = 5;
constexpr int kPillarX = 3, kPillarY = -1;

/// Walks its body the way the on-screen stick points (keys and pads move the stick too), and shows it.
class SandboxWalker : public engine::Component {
 public:
  engine::Ref<engine::FixedJoystick> stick;
  float speed = 4.0f;

 protected:
  void OnPhysicsStep() override {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    glm::vec2 dir = stick ? stick->Direction() : glm::vec2(0.0f);
    if (glm::length(dir) > 1.0f) dir = glm::normalize(dir);  // diagonals no faster than straight lines
    body->SetVelocity(dir * speed);
  }
  void Update() override {
    const glm::vec2 dir = stick ? stick->Direction() : glm::vec2(0.0f);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("walking", glm::length(dir) > 0.05f);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>(); sprite && std::abs(dir.x) > 0.1f)
      sprite->SetFlipX(dir.x < 0.0f);
  }
};

/// The hopping slime: its hop clip calls Splat as it lands.
class SandboxSlime : public engine::Component {
 public:
  const engine::OperationTable* Operations() const override {
    static const auto table = engine::OperationTable(Component::Operations()).Add("Splat", &SandboxSlime::Splat);
    return &table;
  }
  void Splat() {
    ++splats;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
  }
  int splats = 0;
};

/// A wall torch that can be put out and lit again; while it burns its light flickers a little.
class SandboxTorch : public engine::Component {
 public:
  float intensity = 1.0f;
  float flicker = 0.08f;

  const engine::OperationTable* Operations() const override {
    static const auto table =
        engine::OperationTable(Component::Operations()).Add("ToggleTorch", &SandboxTorch::ToggleTorch);
    return &table;
  }
  bool lit() const {
    const auto* light = GetComponent<engine::Light2D>();
    return light && light->enabled();
  }
  void ToggleTorch() {
    const bool on = !lit();
    if (auto* light = GetComponent<engine::Light2D>()) light->SetEnabled(on);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("lit", on);
  }

 protected:
  void Update() override {
    auto* light = GetComponent<engine::Light2D>();
    if (!light || !light->enabled()) return;
    const float t = engine::Time::time();
    light->SetIntensity(intensity * (1.0f + flicker * (0.6f * std::sin(t * 13.0f) + 0.4f * std::sin(t * 7.3f + 1.0f))));
  }
};

/// Makes the slider it sits on draggable: the bar sets the master volume, and a knob shows where it is.
class SandboxVolumeSlider : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<engine::RectTransform> knob;

  void OnPointerDown(const engine::PointerEvent& e) override { Track(e); }
  void OnPointerDrag(const engine::PointerEvent& e) override { Track(e); }
  void OnPointerUp(const engine::PointerEvent& e, bool) override { Track(e); }

  void Show(float value) {
    auto* slider = GetComponent<engine::Slider>();
    if (!slider) return;
    slider->SetValue(value);
    engine::Engine::Get().service<engine::Audio>().SetMasterVolume(slider->normalizedValue());
    if (knob) knob->anchorMin = knob->anchorMax = {slider->normalizedValue(), 0.5f};
  }

 private:
  void Track(const engine::PointerEvent& e) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !e.canvas) return;
    const glm::vec4 r = e.canvas->ScreenRectOf(*rect);
    if (r.z <= 0.0f) return;
    Show(std::clamp((e.screenPosition.x - r.x) / r.z, 0.0f, 1.0f));
  }
};

/// Keeps a label showing where the wanderer stands and how often the slime landed (rewritten only on change).
class SandboxReadout : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<SandboxSlime> slime;

 protected:
  void Update() override {
    auto* label = GetComponent<engine::Text>();
    if (!label || !target) return;
    const glm::vec3 p = target->transform().position();
    const std::string text = engine::Tr("sandbox.readout", {{"x", fmt::format("{:.1f}", p.x)},
                                                            {"y", fmt::format("{:.1f}", p.y)},
                                                            {"splats", std::to_string(slime ? slime->splats : 0)}});
    if (label->text() != text) label->SetText(text);
  }
};

void BuildRoom() {
  // Four kinds of stone, each also in a wall's shade (variants 4 to 7).
  static const engine::Tile floor[8] = {{"floor", "sandbox_floor", 0}, {"floor", "sandbox_floor", 1},
                                        {"floor", "sandbox_floor", 2}, {"floor", "sandbox_floor", 3},
                                        {"floor", "sandbox_floor", 4}, {"floor", "sandbox_floor", 5},
                                        {"floor", "sandbox_floor", 6}, {"floor", "sandbox_floor", 7}};
  static const engine::Tile wall[2] = {{"wall", "sandbox_wall", 0}, {"wall", "sandbox_wall", 1}};

  engine::GameObject* wallObject = engine::CreateGameObject("Walls");
  auto* walls = wallObject->AddComponent<engine::TileLayer>();
  wallObject->AddComponent<engine::TileLayerRenderer>()->SetSortingOrder(-90);
  wallObject->AddComponent<engine::TileLayerCollider>();
  auto brick = [&](int x, int y) { walls->SetTile({x, y}, &wall[(x * 5 + y * 3) % 7 == 0 ? 1 : 0]); };
  for (int x = kLeft; x <= kRight; ++x) {
    brick(x, kBottom);
    brick(x, kTop);
  }
  for (int y = kBottom + 1; y < kTop; ++y) {
    brick(kLeft, y);
    brick(kRight, y);
  }
  for (int x = kPillarX; x < kPillarX + 2; ++x)
    for (int y = kPillarY; y < kPillarY + 2; ++y) brick(x, y);

  engine::GameObject* floorObject = engine::CreateGameObject("Floor");
  auto* floorTiles = floorObject->AddComponent<engine::TileLayer>();
  floorObject->AddComponent<engine::TileLayerRenderer>()->SetSortingOrder(-100);
  for (int x = kLeft + 1; x < kRight; ++x)
    for (int y = kBottom + 1; y < kTop; ++y) {
      if (walls->HasTile({x, y})) continue;
      // Mostly whole slabs, with split stones, cobbles and moss scattered in a fixed pattern.
      const unsigned h = static_cast<unsigned>(x * 73856093 ^ y * 19349663) % 11u;
      const int kind = h < 5 ? 0 : h < 8 ? 1 : h < 10 ? 2 : 3;
      floorTiles->SetTile({x, y}, &floor[kind + (walls->HasTile({x, y + 1}) ? 4 : 0)]);
    }
}

// Crates and a barrel stacked against the walls: solid, and drawn in front of or behind the wanderer by depth.
void BuildProps() {
  struct Prop {
    const char* sprite;
    glm::vec2 at;
  };
  for (const Prop& prop : {Prop{"sandbox_crate", {1.5f, 3.15f}}, Prop{"sandbox_crate", {2.5f, 3.15f}},
                           Prop{"sandbox_barrel", {6.4f, 3.2f}}, Prop{"sandbox_barrel", {6.4f, -4.7f}},
                           Prop{"sandbox_crate", {5.5f, -4.8f}}}) {
    engine::GameObject* go = engine::CreateGameObject(prop.sprite);
    go->transform().SetPosition({prop.at, 0.0f});
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(std::string_view(prop.sprite));
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.85f, 0.45f});
    box->SetOffset({0.0f, 0.25f});
  }
}

/// A second camera that draws the whole room, unlit, into a small image for the side panel's map.
std::shared_ptr<engine::Texture> BuildMapCamera() {
  engine::GameObject* go = engine::CreateGameObject("Map Camera");
  go->transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetDepth(1);
  camera->SetOrthographicSize(6.2f);
  camera->SetBackground(engine::Rgba::Hex("#0f0d16"));
  camera->SetDrawsLights(false);
  camera->RenderToTexture(256, 192);
  return camera->targetTexture();
}

engine::GameObject* BuildTorch(const SandboxTuning& t) {
  engine::GameObject* torch = engine::CreateGameObject("Torch");
  torch->transform().SetPosition({-3.5f, 5.45f, 0.0f});
  torch->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(-80);
  torch->AddComponent<engine::Animator>()->SetController("sandbox_torch");
  auto* light = torch->AddComponent<engine::Light2D>();
  light->SetColor(engine::Rgba::Hex(t.torchColor));
  light->SetRadius(t.torchRadius);
  light->SetIntensity(t.torchIntensity);
  light->SetInnerRadius(0.2f);
  auto* behaviour = torch->AddComponent<SandboxTorch>();
  behaviour->intensity = t.torchIntensity;
  behaviour->flicker = t.torchFlicker;
  return torch;
}

SandboxSlime* BuildSlime(const SandboxTuning& t) {
  engine::GameObject* slime = engine::CreateGameObject("Slime");
  slime->transform().SetPosition({-5.0f, 1.6f, 0.0f});
  slime->AddComponent<engine::SpriteRenderer>();
  auto* body = slime->AddComponent<engine::CircleCollider2D>();
  body->SetRadius(0.32f);
  body->SetOffset({0.0f, 0.25f});
  auto* source = slime->AddComponent<engine::AudioSource>();
  // A wet plop: a low falling tone under a short burst of muffled noise.
  engine::synth::Voice plop;
  plop.wave = engine::synth::Wave::Sine;
  plop.startHz = 260.0f;
  plop.endHz = 90.0f;
  plop.seconds = 0.09f;
  plop.volume = 0.8f;
  engine::synth::Voice squelch;
  squelch.wave = engine::synth::Wave::Noise;
  squelch.startHz = squelch.endHz = 1400.0f;
  squelch.seconds = 0.04f;
  squelch.volume = 0.35f;
  squelch.envelope.release = 0.05f;
  source->SetClip(engine::synth::Make("sandbox_splat", {plop, squelch}));
  source->SetVolume(t.splatVolume);
  auto* behaviour = slime->AddComponent<SandboxSlime>();
  slime->AddComponent<engine::Animator>()->SetController("sandbox_slime");
  return behaviour;
}

engine::GameObject* BuildWanderer(const SandboxTuning& t, engine::FixedJoystick* stick) {
  engine::GameObject* wanderer = engine::CreateGameObject("Wanderer");
  wanderer->transform().SetPosition({-1.5f, -0.3f, 0.0f});
  wanderer->AddComponent<engine::SpriteRenderer>();
  auto* body = wanderer->AddComponent<engine::Rigidbody2D>();
  body->SetFixedRotation(true);
  // Only the feet collide, so the head may overlap a wall's lower edge as in any top-down room.
  auto* feet = wanderer->AddComponent<engine::BoxCollider2D>();
  feet->SetSize({0.6f, 0.35f});
  feet->SetOffset({0.0f, 0.15f});
  wanderer->AddComponent<engine::Animator>()->SetController("sandbox_wanderer");
  auto* walker = wanderer->AddComponent<SandboxWalker>();
  walker->stick = stick;
  walker->speed = t.walkSpeed;
  return wanderer;
}

void BuildPanel(engine::Canvas& canvas, engine::GameObject& torch, engine::GameObject& wanderer, SandboxSlime& slime,
                std::shared_ptr<engine::Texture> map) {
  const engine::UiTheme& theme = engine::UiTheme::Default();
  const glm::vec4 gold{1.0f, 0.83f, 0.35f, 1.0f}, dim{0.75f, 0.77f, 0.84f, 1.0f};
  engine::Image* panel = engine::MakePanel(canvas.transform(), "Panel",
                                           engine::UiPlace::At({1.0f, 1.0f}, {-16.0f, -16.0f}, {340.0f, 688.0f}));
  engine::Transform& p = panel->transform();
  auto top = [](float y, glm::vec2 size) { return engine::UiPlace::At({0.5f, 1.0f}, {0.0f, y}, size); };

  engine::Text* title =
      engine::MakeLabel(p, "Title", engine::UiText::Key("sandbox.title"), top(-18.0f, {300.0f, 48.0f}), 40);
  title->bold = true;
  title->color = gold;
  engine::MakeLabel(p, "Subtitle", engine::UiText::Key("sandbox.subtitle"), top(-64.0f, {300.0f, 28.0f}), 20)->color =
      dim;
  engine::MakeImage(p, "Rule", top(-100.0f, {280.0f, 2.0f}), {gold.r, gold.g, gold.b, 0.35f});

  engine::MakeLabel(p, "Help", engine::UiText::Key("sandbox.help"), top(-114.0f, {300.0f, 140.0f}), 21,
                    engine::TextAlign::UpperLeft)
      ->lineSpacing = 1.25f;

  engine::MakeLabel(p, "VolumeLabel", engine::UiText::Key("sandbox.volume"), top(-262.0f, {300.0f, 30.0f}), 22,
                    engine::TextAlign::MiddleLeft);
  engine::Slider* volume = engine::MakeSlider(p, "Volume", top(-300.0f, {300.0f, 24.0f}), {0.37f, 0.78f, 0.52f, 1.0f});
  volume->SetMinValue(0.0f);
  volume->SetMaxValue(1.0f);
  engine::Image* knob = engine::MakePanel(volume->transform(), "Knob",
                                          engine::UiPlace::At({1.0f, 0.5f}, {0.0f, 0.0f}, {18.0f, 34.0f}), theme);
  knob->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  knob->color = {0.93f, 0.92f, 0.88f, 1.0f};
  knob->cornerRadius = 6.0f;
  knob->raycastTarget = false;
  auto* drag = volume->gameObject().AddComponent<SandboxVolumeSlider>();
  drag->knob = knob->GetComponent<engine::RectTransform>();
  drag->Show(engine::Engine::Get().service<engine::Audio>().masterVolume());

  engine::Button* button =
      engine::MakeButton(p, "TorchButton", engine::UiText::Key("sandbox.torchOut"), top(-350.0f, {240.0f, 64.0f}));
  button->onClick.AddBinding(&torch, "ToggleTorch");
  // After the binding has run: the label says what the next click will do.
  engine::Ref<engine::GameObject> torchRef(&torch);
  engine::Ref<engine::Button> buttonRef(button);
  button->onClick.AddListener([torchRef, buttonRef, click = engine::synth::Coin("sandbox_click")] {
    auto* t = torchRef ? torchRef->GetComponent<SandboxTorch>() : nullptr;
    auto* label = buttonRef ? buttonRef->GetComponentInChildren<engine::Text>() : nullptr;
    if (t && label) label->SetText(engine::UiText::Key(t->lit() ? "sandbox.torchOut" : "sandbox.torchLight"));
    engine::Engine::Get().service<engine::Audio>().PlayClip(click, 0.6f);
  });

  engine::GameObject* mapFrame = engine::MakeElement(p, "Map", top(-436.0f, {256.0f, 192.0f}));
  auto* mapImage = mapFrame->AddComponent<engine::RawImage>();
  mapImage->texture = std::move(map);
  mapImage->borderWidth = 2.0f;
  mapImage->borderColor = theme.panelBorder;
  mapImage->raycastTarget = false;

  engine::Text* readout =
      engine::MakeLabel(p, "Readout", "", engine::UiPlace::At({0.5f, 0.0f}, {0.0f, 22.0f}, {300.0f, 26.0f}), 18);
  readout->color = dim;
  auto* readouts = readout->gameObject().AddComponent<SandboxReadout>();
  readouts->target = &wanderer;
  readouts->slime = &slime;
}

void BuildSandbox(engine::Scene&) {
  EnsureSandboxSprites();
  // A missing or bad file is logged and leaves the built-in tuning.
  const SandboxTuning tuning = *engine::GetAsset<SandboxTuning>("data/sandbox_tuning.json");
  engine::Lighting::SetAmbient(engine::Rgba::Hex(tuning.ambient));

  BuildRoom();
  BuildProps();
  engine::GameObject* torch = BuildTorch(tuning);
  SandboxSlime* slime = BuildSlime(tuning);

  engine::Canvas* hud = engine::MakeCanvas("HUD", 10);
  engine::FixedJoystick* stick = engine::MakeJoystick(
      hud->transform(), "Joystick", engine::UiPlace::At({0.0f, 0.0f}, {40.0f, 40.0f}, {200.0f, 200.0f}));
  stick->color = {0.08f, 0.09f, 0.13f, 0.45f};
  stick->handleColor = {0.96f, 0.93f, 0.86f, 0.6f};
  engine::GameObject* wanderer = BuildWanderer(tuning, stick);
  BuildPanel(*hud, *torch, *wanderer, *slime, BuildMapCamera());

  // The room sits left of the side panel: its left wall a few pixels in from the screen's edge.
  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  cameraObject->transform().SetPosition({3.25f, 0.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6.5f);
  camera->SetBackground(engine::Rgba::Hex("#0f0d16"));
}

}  // namespace

void content::RegisterSandboxScene() { engine::SceneRegistry::Register("sandbox", BuildSandbox); }
