/*
 * Lays out a full-screen settings page in code and connects it to a SettingsMenu component on the
 * page's root. Buttons call operations on that root by name, while the labels and sliders whose
 * content can change are handed to the component as it is built. The remap table is generated from
 * a list of actions, with each row's index passed to its two buttons. Only the way back is bound
 * to the HUD object, and the finished page is returned inactive.
 */
#include "content/hud/settings_screen.h"

#include <string>

#include "engine/object/api.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/settings_menu.h"

namespace {

using engine::UiPlace;

constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f};
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.4f, 1.0f};
constexpr glm::vec4 kBackdrop{0.02f, 0.02f, 0.04f, 1.0f};
// Not gold, so the gold focus outline stands out around a volume bar.
constexpr glm::vec4 kVolumeFill{0.42f, 0.68f, 0.92f, 1.0f};
constexpr float kLeftX = -300.0f;  // centre of the left column
constexpr float kRightX = 250.0f;  // centre of the key table

// Pairs an input action's name, which is copied into the menu's row, with the text key of the
// label shown beside it.
struct RemapEntry {
  const char* action;
  const char* labelKey;
};
// The actions a player may move to other keys; walking stays on WASD, the arrows and the sticks.
constexpr RemapEntry kRemaps[] = {
    {"PrimaryAttack", "hud.attack"},
    {"PrimarySkill", "hud.skill"},
    {"BackJump", "hud.backJump"},
    {"Interact", "settings.interact"},
    {"Menu", "hud.menu"},
    {"Help", "hud.help"},
    {"Attributes", "hud.attributes"},
    {"Map", "hud.map"},
    {"Inventory", "hud.inventory"},
    {"Revive", "hud.revive"},
    {"PotionBigHp", "item.bigHpPotion"},
    {"PotionBigMp", "item.bigMpPotion"},
    {"PotionSmallHp", "item.smallHpPotion"},
    {"PotionSmallMp", "item.smallMpPotion"},
};
// Rows go downwards from kRowTop, measured from the panel's centre. The 14 entries end at 190 - 13
// * 34 = -252, inside the panel's lower edge at -330; a step of 34 leaves 3 units between rows 31
// high. Check this sum when adding an action.
constexpr float kRowTop = 190.0f, kRowStep = 34.0f, kRowHeight = 31.0f;

engine::UiText Key(const char* key) { return engine::UiText::Key(key); }

engine::Text* Label(engine::Transform& parent, const char* name, const engine::UiText& text, glm::vec2 at,
                    glm::vec2 size, int font = 24, engine::TextAlign align = engine::TextAlign::MiddleLeft) {
  return engine::MakeLabel(parent, name, text, UiPlace::At(kCentre, at, size), font, align);
}

// The operation is bound by its name as a string, so the compiler does not notice when a name here
// and the operation on the target drift apart. The optional argument travels with the binding; the
// remap buttons use it for their row index.
engine::Button* Bound(engine::Transform& parent, const std::string& name, const engine::UiText& label, glm::vec2 at,
                      glm::vec2 size, engine::GameObject& target, const char* op, engine::OpArg arg = {}) {
  engine::Button* b = engine::MakeButton(parent, name, label, UiPlace::At(kCentre, at, size));
  b->onClick.AddBinding(&target, op, std::move(arg));
  return b;
}

// Returns the label inside a button so that the menu can keep it and change its words later. The
// result is null if the button has no text child, and a font size of 0 leaves the size the button
// was made with.
engine::Text* ButtonText(engine::Button* b, int fontSize = 0) {
  engine::Text* text = b->gameObject().GetComponentInChildren<engine::Text>();
  if (text && fontSize > 0) text->fontSize = fontSize;
  return text;
}

// Builds a title, slider and value label on one line and gives back two results: the slider is
// returned and the value label goes out through the reference. The object names are derived from
// one base name, for example MusicVolumeTitle and MusicVolumeValue.
engine::Slider* VolumeRow(engine::Transform& parent, const char* name, const char* titleKey, float y,
                          engine::Ref<engine::Text>& value) {
  Label(parent, (std::string(name) + "Title").c_str(), Key(titleKey), {kLeftX - 120.0f, y}, {150.0f, 44.0f});
  engine::Slider* slider =
      engine::MakeSlider(parent, name, UiPlace::At(kCentre, {kLeftX + 60.0f, y}, {200.0f, 30.0f}), kVolumeFill);
  slider->interactable = true;
  value = Label(parent, (std::string(name) + "Value").c_str(), "", {kLeftX + 200.0f, y}, {80.0f, 44.0f}, 22,
                engine::TextAlign::MiddleRight);
  return slider;
}

}  // namespace

engine::GameObject* BuildSettingsScreen(engine::Transform& canvas, engine::GameObject& hud) {
  // The whole screen is the settings': no button or bar of the HUD shows through or peeks out around the panel.
  engine::Image* backdrop = engine::MakeImage(canvas, "SettingsMenu", UiPlace::Fill(), kBackdrop);
  engine::Image* panel =
      engine::MakePanel(backdrop->transform(), "Panel", UiPlace::At(kCentre, {0.0f, 0.0f}, {1160.0f, 660.0f}));
  // Sets only the alpha, so the panel keeps its own colour but becomes fully opaque.
  panel->color.a = 1.0f;
  engine::Transform& t = panel->transform();
  // The root is the backdrop, not the panel, so switching it off hides both together. It also
  // carries the SettingsMenu, which makes it the target of every binding on this page except the
  // Back button's.
  engine::GameObject& root = backdrop->gameObject();
  auto* menu = root.AddComponent<SettingsMenu>();
  engine::MakeLabel(t, "Title", Key("settings.title"), UiPlace::At(kTop, {0.0f, -18.0f}, {400.0f, 50.0f}), 34)->bold =
      true;

  // Top left, named in both languages, so that a player who reads only one of them finds the way to it.
  Label(t, "LanguageTitle", Key("settings.language"), {-470.0f, 287.0f}, {170.0f, 44.0f}, 20);
  menu->languageValue =
      ButtonText(Bound(t, "Language", Key("language.zh"), {-300.0f, 287.0f}, {160.0f, 44.0f}, root, "ToggleLanguage"));

  // Left: sound, size, window.
  Label(t, "SoundHeader", Key("settings.soundAndScreen"), {kLeftX, 220.0f}, {400.0f, 40.0f}, 26,
        engine::TextAlign::MiddleCenter)
      ->color = kGold;
  // The sliders and their value labels start without a number set here; the menu gets both, so it
  // can show a volume and read it back.
  menu->musicSlider = VolumeRow(t, "MusicVolume", "settings.music", 160.0f, menu->musicValue);
  menu->effectsSlider = VolumeRow(t, "EffectsVolume", "settings.effects", 96.0f, menu->effectsValue);

  Label(t, "UiScaleTitle", Key("settings.uiScale"), {kLeftX - 120.0f, 32.0f}, {150.0f, 44.0f});
  // The returned label is dropped because the sign never changes; the call is there for the larger
  // font. The value between the two buttons is kept by the menu instead.
  ButtonText(Bound(t, "UiScaleDown", "-", {kLeftX + 0.0f, 32.0f}, {64.0f, 48.0f}, root, "UiScaleDown"), 30);
  menu->uiScaleValue =
      Label(t, "UiScaleValue", "", {kLeftX + 80.0f, 32.0f}, {90.0f, 44.0f}, 24, engine::TextAlign::MiddleCenter);
  ButtonText(Bound(t, "UiScaleUp", "+", {kLeftX + 160.0f, 32.0f}, {64.0f, 48.0f}, root, "UiScaleUp"), 30);

  Label(t, "WindowTitle", Key("settings.window"), {kLeftX - 120.0f, -32.0f}, {150.0f, 44.0f});
  // The wording given here is only the starting label. The menu holds the button's text, so the
  // button itself can show the current mode without a separate value label. The touch control
  // button below works the same way.
  menu->fullscreenValue = ButtonText(Bound(t, "Fullscreen", Key("settings.windowed"), {kLeftX + 80.0f, -32.0f},
                                           {224.0f, 48.0f}, root, "ToggleFullscreen"));

  Label(t, "TouchControlsTitle", Key("settings.touchControls"), {kLeftX - 120.0f, -92.0f}, {150.0f, 44.0f});
  menu->touchControlsValue = ButtonText(Bound(t, "TouchControls", Key("settings.touchAuto"), {kLeftX + 80.0f, -92.0f},
                                              {224.0f, 48.0f}, root, "CycleTouchControls"));

  Bound(t, "ResetControls", Key("settings.resetControls"), {kLeftX, -156.0f}, {304.0f, 52.0f}, root, "ResetControls");

  engine::Text* help = Label(t, "NavigateHelp", Key("settings.navigateHelp"), {kLeftX, -218.0f}, {460.0f, 60.0f}, 19,
                             engine::TextAlign::MiddleCenter);
  help->color = {0.8f, 0.8f, 0.78f, 1.0f};

  // Right: one row per action, its key and its controller button.
  Label(t, "ActionHeader", Key("settings.action"), {kRightX - 190.0f, 232.0f}, {120.0f, 36.0f}, 22,
        engine::TextAlign::MiddleCenter)
      ->color = kGold;
  Label(t, "KeyHeader", Key("settings.keyboard"), {kRightX + 10.0f, 232.0f}, {150.0f, 36.0f}, 22,
        engine::TextAlign::MiddleCenter)
      ->color = kGold;
  Label(t, "PadHeader", Key("settings.pad"), {kRightX + 190.0f, 232.0f}, {150.0f, 36.0f}, 22,
        engine::TextAlign::MiddleCenter)
      ->color = kGold;
  float y = kRowTop;
  int index = 0;
  for (const RemapEntry& e : kRemaps) {
    const std::string n = e.action;
    Label(t, ("Action" + n).c_str(), Key(e.labelKey), {kRightX - 190.0f, y}, {120.0f, kRowHeight}, 20,
          engine::TextAlign::MiddleCenter);
    SettingsMenu::Row row;
    row.action = e.action;
    // Both buttons of a row carry the same index. It starts at 0 and grows by one with each
    // push_back, so it follows the order of kRemaps as well as the order in which rows are added;
    // skipping an entry without keeping the two in step would point a button at another action's
    // row.
    row.keyLabel =
        ButtonText(Bound(t, "Key" + n, "—", {kRightX + 10.0f, y}, {150.0f, kRowHeight}, root, "RemapKey", index), 18);
    row.padLabel =
        ButtonText(Bound(t, "Pad" + n, "—", {kRightX + 190.0f, y}, {150.0f, kRowHeight}, root, "RemapPad", index), 18);
    menu->rows.push_back(row);
    y -= kRowStep;
    ++index;
  }

  menu->hint = engine::MakeLabel(t, "Hint", "", UiPlace::At(kBottom, {120.0f, 30.0f}, {560.0f, 40.0f}), 22);
  menu->hint->color = kGold;
  engine::Button* back =
      engine::MakeButton(t, "Back", Key("ui.back"), UiPlace::At({0.0f, 0.0f}, {30.0f, 22.0f}, {180.0f, 58.0f}));
  // This binding goes to the HUD object and not to the root, since leaving the page also concerns
  // the menu it was opened from.
  back->onClick.AddBinding(&hud, "CloseSettings");

  // Hidden only after everything is built and bound; whoever opens the page activates the returned
  // root.
  root.SetActive(false);
  return &root;
}
