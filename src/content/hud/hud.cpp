#include "content/hud/hud.h"

#include <memory>

#include "content/hud/minimap_view.h"
#include "engine/object/api.h"
#include "engine/ui/joystick.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/menu_navigator.h"
#include "engine/ui/notice_view.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/widgets.h"
#include "content/hud/settings_screen.h"
#include "player/joystick_key_driver.h"
#include "platform/reward_ad_controller.h"
#include "player/player_input_handler.h"
#include "shell/confirm_dialog.h"
#include "shell/ui_hp_bar.h"

namespace {

using engine::UiPlace;

constexpr glm::vec2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f};
// Touch targets reach this far past the drawn button on every side.
constexpr float kHitMargin = 22.0f;
constexpr int kMinimapPixels = 256;

void Shortcut(engine::Button& button, const char* action) {
  button.gameObject().AddComponent<engine::ButtonShortcut>()->action = action;
}

/// A button whose touch area is larger than its art: an invisible hit box with the drawn button inside.
engine::Button* TouchButton(engine::Transform& parent, const std::string& name, const engine::UiText& label,
                            const UiPlace& place, float radius, glm::vec4 color) {
  UiPlace hit = place;
  hit.size += glm::vec2(2.0f * kHitMargin);
  if (hit.pivot.x < 0) hit.pivot = hit.anchor;
  // Keep the art where `place` puts it: the larger box grows around it.
  hit.position += (2.0f * hit.pivot - glm::vec2(1.0f)) * kHitMargin;
  engine::GameObject* root = engine::MakeElement(parent, name, hit);
  root->AddComponent<engine::Image>()->color = glm::vec4(0.0f);  // catches touches, draws nothing
  engine::Image* art = engine::MakeImage(root->transform(), "Art", UiPlace::Fill(), color);
  art->GetComponent<engine::RectTransform>()->Stretch(kHitMargin);
  art->cornerRadius = radius;
  art->borderWidth = 3.0f;
  art->borderColor = {1.0f, 1.0f, 1.0f, 0.35f};
  art->raycastTarget = false;
  engine::Text* text = engine::MakeLabel(art->transform(), "Label", label, UiPlace::Fill(),
                                         static_cast<int>(std::min(place.size.y * 0.3f, 34.0f)));
  text->bold = true;
  text->raycastTarget = false;
  auto* button = root->AddComponent<engine::Button>();
  button->SetTargetGraphic(art);
  return button;
}

/// A held action button that calls the input handler's Down/Up operations; gives its object.
engine::Ref<engine::GameObject> ActionButton(engine::Transform& canvas, engine::GameObject& player, const char* name,
                                             const char* labelKey, glm::vec2 position, float size, const char* down,
                                             const char* up, glm::vec4 color, const char* action) {
  engine::Button* b = TouchButton(canvas, name, engine::UiText::Key(labelKey),
                                  UiPlace::At(kBottomRight, position, {size, size}), size / 2, color);
  b->onPress.AddBinding(&player, down);
  if (up) b->onRelease.AddBinding(&player, up);
  Shortcut(*b, action);
  return engine::Ref<engine::GameObject>(&b->gameObject());
}

engine::Button* PanelButton(engine::Transform& parent, const std::string& name, const engine::UiText& label,
                            const UiPlace& place, engine::GameObject& hud, const char* op) {
  engine::Button* b = engine::MakeButton(parent, name, label, place);
  b->onClick.AddBinding(&hud, op);
  return b;
}

engine::GameObject* Panel(engine::Transform& parent, const std::string& name, const UiPlace& place,
                          const char* titleKey, bool opaque = false) {
  engine::Image* panel = engine::MakePanel(parent, name, place);
  // A page to read (help, attributes) hides what lies under it: the HUD's buttons must not show through.
  if (opaque) panel->color.a = 1.0f;
  engine::MakeLabel(panel->transform(), "Title", engine::UiText::Key(titleKey),
                    UiPlace::At(kTop, {0.0f, -20.0f}, {place.size.x, 50.0f}), 34)
      ->bold = true;
  panel->gameObject().SetActive(false);
  return &panel->gameObject();
}

void BuildBars(engine::Transform& canvas, UIHpBar& bar, HudObjects& out) {
  engine::Image* frame = engine::MakePanel(canvas, "Status", UiPlace::At(kTopLeft, {16.0f, -16.0f}, {360.0f, 150.0f}));
  engine::Transform& t = frame->transform();
  engine::MakeLabel(t, "HpName", "HP", UiPlace::At(kTopLeft, {14.0f, -14.0f}, {50.0f, 30.0f}), 22);
  bar.sliderHp = engine::MakeSlider(t, "SliderHp", UiPlace::At(kTopLeft, {64.0f, -16.0f}, {280.0f, 26.0f}),
                                    {0.86f, 0.22f, 0.24f, 1.0f});
  engine::MakeLabel(t, "MpName", "MP", UiPlace::At(kTopLeft, {14.0f, -50.0f}, {50.0f, 30.0f}), 22);
  bar.sliderMp = engine::MakeSlider(t, "SliderMp", UiPlace::At(kTopLeft, {64.0f, -52.0f}, {280.0f, 26.0f}),
                                    {0.25f, 0.50f, 0.95f, 1.0f});
  bar.loopNum = engine::MakeLabel(t, "LoopNum", "", UiPlace::At(kTopLeft, {14.0f, -88.0f}, {160.0f, 44.0f}), 28,
                                  engine::TextAlign::MiddleLeft);
  out.goldLabel = engine::MakeLabel(t, "GoldLabel", "", UiPlace::At(kTopLeft, {180.0f, -88.0f}, {166.0f, 44.0f}), 26,
                                    engine::TextAlign::MiddleRight);
}

void BuildTopBar(engine::Transform& canvas, engine::GameObject& hud, UIHpBar& bar) {
  struct Entry {
    const char* name;
    const char* labelKey;
    const char* op;
    const char* action;
  };
  const Entry entries[] = {
      {"MenuButton", "hud.menu", "MenuStart", "Menu"},
      {"HelpButton", "hud.help", "OpenGameExplain", "Help"},
      {"AttributeButton", "hud.attributes", "IsAttributeMenu", "Attributes"},
      {"MinMapButton", "hud.map", "MapStart", "Map"},
      {"InventoryButton", "hud.inventory", "isItemOrWeaponMenu", "Inventory"},
  };
  float x = -16.0f;
  for (const Entry& e : entries) {
    engine::Button* b =
        TouchButton(canvas, e.name, engine::UiText::Key(e.labelKey),
                    UiPlace::At(kTopRight, {x, -16.0f}, {96.0f, 64.0f}), 14.0f, {0.17f, 0.19f, 0.26f, 0.9f});
    b->onClick.AddBinding(&hud, e.op);
    Shortcut(*b, e.action);
    if (std::string_view(e.op) == "MapStart") bar.MinMapButton = &b->gameObject();
    x -= 96.0f + 12.0f;
  }
}

void BuildControls(engine::Transform& canvas, engine::GameObject& player) {
  engine::FixedJoystick* joystick =
      engine::MakeJoystick(canvas, "Joystick", UiPlace::At(kBottomLeft, {80.0f, 80.0f}, {230.0f, 230.0f}));
  joystick->color = glm::vec4(0.1f, 0.12f, 0.18f, 0.45f);
  if (auto* input = player.GetComponent<PlayerInputHandler>()) {
    input->joystick = joystick;
    // The buttons below take the keys and the game pad, so every device pays the same mana.
    input->ListenToActions(false);
  }
  if (auto* driver = player.GetComponent<JoystickKeyDriver>())
    driver->joystick = joystick;
  else
    player.AddComponent<JoystickKeyDriver>()->joystick = joystick;

  auto* touch = canvas.gameObject().AddComponent<engine::TouchControls>();
  touch->controls = {
      engine::Ref<engine::GameObject>(&joystick->gameObject()),
      ActionButton(canvas, player, "AttackButton", "hud.attack", {-70.0f, 70.0f}, 160.0f, "OnprimaryAttackInputDown",
                   "OnprimaryAttackInputUp", {0.78f, 0.25f, 0.22f, 0.8f}, "PrimaryAttack"),
      ActionButton(canvas, player, "SkillButton", "hud.skill", {-270.0f, 50.0f}, 112.0f, "OnprimarySkillInputDown",
                   "OnprimarySkillInputUp", {0.22f, 0.45f, 0.85f, 0.8f}, "PrimarySkill"),
      ActionButton(canvas, player, "BackJumpButton", "hud.backJump", {-110.0f, 270.0f}, 112.0f, "OnBackJumpDown",
                   nullptr, {0.3f, 0.65f, 0.35f, 0.8f}, "BackJump"),
  };
  touch->Apply();
}

// The inventory is a quick bar at the bottom centre, between the joystick and the action buttons, so that the
// room above stays in sight: the item page (potions and keys) or, after 背包, the weapon page.
void BuildInventory(engine::Transform& canvas, engine::GameObject& hud, UIHpBar& bar, HudObjects& out) {
  engine::GameObject* area =
      engine::MakeElement(canvas, "InventoryPanel", UiPlace::At({0.5f, 0.0f}, {0.0f, 10.0f}, {384.0f, 136.0f}));
  out.inventoryPanel = area;
  out.itemPage = engine::MakeElement(area->transform(), "ItemPage", UiPlace::Fill());
  bar.itemMenuButton = out.itemPage;
  engine::Image* weapons = engine::MakePanel(area->transform(), "WeaponPage", UiPlace::Fill());
  bar.weaponMenuButton = &weapons->gameObject();
  engine::MakeLabel(weapons->transform(), "Title", engine::UiText::Key("hud.weaponSets"),
                    UiPlace::At(kTop, {0.0f, -6.0f}, {360.0f, 30.0f}), 22);
  const char* ops[] = {"ChangeWeapon1", "ChangeWeapon2", "ChangeWeapon3", "ChangeWeapon4", "ChangeWeapon5"};
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    engine::Button* b =
        PanelButton(weapons->transform(), "WeaponSet" + n, n,
                    UiPlace::At(kTop, {(static_cast<float>(i) - 2.0f) * 72.0f, -42.0f}, {64.0f, 80.0f}), hud, ops[i]);
    Shortcut(*b, ("WeaponSet" + n).c_str());
    out.weaponSets.push_back(b);
  }
  weapons->gameObject().SetActive(false);
}

void BuildMinimap(engine::Transform& canvas, engine::GameObject& player, UIHpBar& bar) {
  engine::GameObject* cameraObject = engine::CreateGameObject("MinimapCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(14.0f);  // the corner form; MinimapView widens it for the full one
  camera->SetDepth(5);
  camera->SetDrawsLights(false);
  camera->SetBackground(engine::Rgba(8, 8, 12));
  camera->RenderToTexture(kMinimapPixels, kMinimapPixels);
  camera->Follow(&player);
  const std::shared_ptr<const engine::Texture> view = camera->targetTexture();

  engine::GameObject* corner =
      engine::MakeElement(canvas, "MinMap", UiPlace::At(kTopRight, {-16.0f, -100.0f}, {200.0f, 200.0f}));
  auto* map = corner->AddComponent<engine::RawImage>();
  map->texture = view;
  map->borderWidth = 3.0f;
  map->borderColor = {1.0f, 1.0f, 1.0f, 0.35f};
  map->raycastTarget = false;
  bar.MinMap = corner;
  // In the corner the map camera follows the player, so the player is always its centre.
  engine::MakeImage(corner->transform(), "You", UiPlace::At(kCentre, {0.0f, 0.0f}, {10.0f, 10.0f}),
                    {1.0f, 0.86f, 0.4f, 1.0f})
      ->cornerRadius = 5.0f;

  // The whole screen, edge to edge: no corner of the HUD's buttons peeks out around the map.
  engine::Image* full = engine::MakePanel(canvas, "MinMapButtonBack", UiPlace::Fill());
  full->color = {0.02f, 0.02f, 0.04f, 1.0f};
  full->cornerRadius = 0.0f;
  engine::GameObject* big =
      engine::MakeElement(full->transform(), "FullMap", UiPlace::At(kCentre, {0.0f, 0.0f}, {620.0f, 620.0f}));
  auto* bigMap = big->AddComponent<engine::RawImage>();
  bigMap->texture = view;
  bigMap->raycastTarget = false;
  engine::Image* bigDot = engine::MakeImage(big->transform(), "You", UiPlace::At(kCentre, {0.0f, 0.0f}, {16.0f, 16.0f}),
                                            {1.0f, 0.86f, 0.4f, 1.0f});
  bigDot->cornerRadius = 8.0f;
  engine::Button* back =
      PanelButton(full->transform(), "MapBack", engine::UiText::Key("ui.back"),
                  UiPlace::At(kTopRight, {-20.0f, -20.0f}, {120.0f, 64.0f}), bar.gameObject(), "MapStop");
  Shortcut(*back, "Map");
  full->gameObject().SetActive(false);
  bar.MinMapButtonBack = &full->gameObject();
  auto* forms = cameraObject->AddComponent<MinimapView>();
  forms->player = &player;
  forms->fullForm = &full->gameObject();
  forms->fullDot = bigDot->GetComponent<engine::RectTransform>();
}

void BuildPanels(engine::Transform& canvas, engine::GameObject& hud, UIHpBar& bar, HudObjects& out) {
  engine::GameObject* help =
      Panel(canvas, "GameExplain", UiPlace::At(kCentre, {0.0f, 0.0f}, {900.0f, 520.0f}), "hud.help", true);
  // Tall enough that the last line of keys ends above the close button.
  engine::MakeLabel(help->transform(), "Text", engine::UiText::Key("hud.helpText"),
                    UiPlace::At(kCentre, {0.0f, -10.0f}, {840.0f, 360.0f}), 24, engine::TextAlign::UpperLeft);
  PanelButton(help->transform(), "Close", engine::UiText::Key("ui.close"),
              UiPlace::At(kBottomRight, {-20.0f, 20.0f}, {120.0f, 60.0f}), hud, "OpenGameExplain");
  bar.gameExplain = help;

  engine::GameObject* sheet =
      Panel(canvas, "AttributeMenu", UiPlace::At(kCentre, {0.0f, 0.0f}, {620.0f, 520.0f}), "hud.attributes", true);
  out.attributeSheet =
      engine::MakeLabel(sheet->transform(), "AttributeSheet", "",
                        UiPlace::At(kCentre, {0.0f, -20.0f}, {560.0f, 400.0f}), 24, engine::TextAlign::UpperLeft);
  PanelButton(sheet->transform(), "Close", engine::UiText::Key("ui.close"),
              UiPlace::At(kBottomRight, {-20.0f, 20.0f}, {120.0f, 60.0f}), hud, "IsAttributeMenu");
  bar.attrobiteMenu = sheet;
}

void BuildRevivePrompt(engine::Transform& canvas, engine::GameObject& hud, UIHpBar& bar) {
  // High on the screen, so the player lying dead below it stays in sight.
  engine::GameObject* prompt =
      Panel(canvas, "AliveUI", UiPlace::At(kTop, {0.0f, -92.0f}, {540.0f, 290.0f}), "hud.fell");
  bar.liveText =
      engine::MakeLabel(prompt->transform(), "LiveText", "", UiPlace::At(kCentre, {0.0f, 25.0f}, {520.0f, 60.0f}), 28);
  engine::Button* revive = PanelButton(prompt->transform(), "AliveButton", engine::UiText::Key("hud.revive"),
                                       UiPlace::At(kCentre, {0.0f, -38.0f}, {220.0f, 60.0f}), hud, "Alive");
  Shortcut(*revive, "Revive");
  bar.AliveButton = revive;
  // No binding: the reward video's controller binds itself to this button.
  engine::Button* video =
      engine::MakeButton(prompt->transform(), "GGAliveButton", engine::UiText::Key("hud.watchVideo"),
                         UiPlace::At(kCentre, {0.0f, -38.0f}, {220.0f, 60.0f}));
  Shortcut(*video, "Video");
  bar.GGAliveButton = video;
  engine::Text* notice = engine::MakeLabel(prompt->transform(), "VideoNotice", engine::UiText::Key("hud.videoNotice"),
                                           UiPlace::At(kCentre, {0.0f, -96.0f}, {520.0f, 36.0f}), 20);
  notice->color = {1.0f, 0.8f, 0.55f, 1.0f};
  bar.videoNotice = &notice->gameObject();
  // Offered only once the video could not load; R presses it then, as the free revive is gone.
  engine::Button* gold = PanelButton(prompt->transform(), "GoldAliveButton", engine::UiText::Key("hud.goldRevive"),
                                     UiPlace::At(kCentre, {0.0f, -104.0f}, {260.0f, 56.0f}), hud, "GoldAlive");
  Shortcut(*gold, "Revive");
  gold->gameObject().SetActive(false);
  bar.goldAliveButton = gold;
  bar.goldAliveLabel = gold->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  bar.AliveUI = prompt;
}

void BuildMenu(engine::Transform& canvas, engine::GameObject& hud, UIHpBar& bar) {
  engine::GameObject* menu =
      Panel(canvas, "MenuImage", UiPlace::At(kCentre, {0.0f, 0.0f}, {460.0f, 480.0f}), "hud.pause");
  const struct {
    const char* name;
    const char* labelKey;
    const char* op;
  } entries[] = {{"Resume", "hud.resume", "MenuStart"},
                 {"NewGame", "hud.newGame", "AskNewGame"},
                 {"ContinueGame", "hud.loadSave", "AskContinueGame"},
                 {"Settings", "hud.settings", "OpenSettings"},
                 {"ExitGame", "hud.exitGame", "ExitGame"}};
  float y = 130.0f;
  for (const auto& e : entries) {
    PanelButton(menu->transform(), e.name, engine::UiText::Key(e.labelKey),
                UiPlace::At(kCentre, {0.0f, y}, {300.0f, 58.0f}), hud, e.op);
    y -= 72.0f;
  }
  bar.MenuImage = menu;
}

// Asked in the menu's place before a new game or going back to the save. 取消 comes first, so the keyboard's
// and the pad's first focus lands on the answer that loses nothing.
void BuildConfirmDialog(engine::Transform& canvas, UIHpBar& bar) {
  engine::GameObject* panel =
      Panel(canvas, "ConfirmDialog", UiPlace::At(kCentre, {0.0f, 0.0f}, {620.0f, 300.0f}), "hud.confirmTitle");
  auto* dialog = panel->AddComponent<ConfirmDialog>();
  dialog->panel = panel;
  dialog->question =
      engine::MakeLabel(panel->transform(), "Question", "", UiPlace::At(kCentre, {0.0f, 20.0f}, {560.0f, 120.0f}), 26);
  PanelButton(panel->transform(), "Cancel", engine::UiText::Key("ui.cancel"),
              UiPlace::At(kCentre, {140.0f, -96.0f}, {220.0f, 60.0f}), *panel, "Cancel");
  PanelButton(panel->transform(), "Confirm", engine::UiText::Key("ui.confirm"),
              UiPlace::At(kCentre, {-140.0f, -96.0f}, {220.0f, 60.0f}), *panel, "Confirm");
  bar.confirmDialog = dialog;
}

}  // namespace

HudObjects BuildHud(engine::GameObject& player) {
  HudObjects out;
  engine::Canvas* canvas = engine::MakeCanvas("HUD", 10);
  engine::GameObject& hud = canvas->gameObject();
  out.canvas = &hud;
  auto* bar = hud.AddComponent<UIHpBar>();
  out.bar = bar;
  engine::Transform& t = hud.transform();

  // Everything anchored to an edge sits inside the safe area, clear of a phone's notch and gesture bar.
  engine::GameObject* safe = engine::MakeElement(t, "SafeArea", UiPlace::Fill());
  safe->AddComponent<engine::SafeArea>()->Fit();
  engine::Transform& edges = safe->transform();
  BuildBars(edges, *bar, out);
  BuildControls(edges, player);
  BuildTopBar(edges, hud, *bar);
  BuildInventory(edges, hud, *bar, out);
  out.sceneButtons = engine::MakeElement(edges, "SceneButtons", UiPlace::Fill());
  out.timerArea = engine::MakeElement(edges, "TimerArea", UiPlace::At(kTop, {0.0f, -12.0f}, {260.0f, 90.0f}));
  BuildMinimap(edges, player, *bar);
  BuildPanels(t, hud, *bar, out);
  BuildRevivePrompt(t, hud, *bar);
  // The pause menu and the settings draw over whatever the scenes add to the HUD later (the item bar).
  engine::Canvas* menus = engine::MakeCanvas("Menus", 20);
  BuildMenu(menus->transform(), hud, *bar);
  BuildConfirmDialog(menus->transform(), *bar);
  bar->settingsMenu = BuildSettingsScreen(menus->transform(), hud);

  // The reward video behind the revive prompt's video button; the records come from the "data" object.
  auto* reward = hud.AddComponent<RewardAdController>();
  reward->loadRewardVideoHorizontalButton = bar->GGAliveButton;
  reward->uIBar = bar;

  auto* navigator = hud.AddComponent<engine::MenuNavigator>();
  navigator->groups = {bar->settingsMenu,    &bar->confirmDialog->gameObject(),
                       bar->MenuImage,       bar->AliveUI,
                       bar->gameExplain,     bar->attrobiteMenu,
                       bar->MinMapButtonBack};

  // The fade overlay draws over everything, the menu included.
  engine::Canvas* overlayCanvas = engine::MakeCanvas("Fade", 100);
  out.backImage = engine::MakeImage(overlayCanvas->gameObject().transform(), "BackImage", UiPlace::Fill(),
                                    {0.0f, 0.0f, 0.0f, 1.0f});
  out.backImage->raycastTarget = false;
  // Notices go under the countdown, between the status panel and the map, over the fade; there they cover at
  // most a panel's title, never a button.
  engine::MakeNoticeBanner(UiPlace::At(kTop, {0.0f, -108.0f}, {520.0f, 56.0f}));
  return out;
}
