/*
 * Builds the settings window from engine widgets and hands it back switched off. A SettingsMenu
 * component goes on the panel's own object first, because the builder then stores in it the
 * sliders, value texts and key-table rows as it creates them. Control runs the other way by name:
 * most buttons are bound to an operation on that same object, while the Back button calls the HUD
 * object passed in. Texts that show a current value start empty, as a dash or with a first
 * caption, and the menu holds references to them.
 */
#include "content/settings_screen.h"

#include <string>

#include "engine/api.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/settings_menu.h"

namespace {

using engine::UiPlace;

// Anchors as fractions of the parent, with y growing upwards: 0 is the bottom edge and 1 the top.
// Offsets given along with them are measured from that point, which is why the title's -18 moves
// it down into the panel.
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f};
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.4f, 1.0f};
// Not gold, so the gold focus outline stands out around a volume bar.
constexpr glm::vec4 kVolumeFill{0.42f, 0.68f, 0.92f, 1.0f};
constexpr float kLeftX = -300.0f;  // centre of the left column
constexpr float kRightX = 250.0f;  // centre of the key table

struct RemapEntry {
  // Goes into the row as its action and also into the names of the row's widgets: "Map" gives
  // "ActionMap", "KeyMap" and "PadMap".
  const char* action;
  // The text shown in the table's first column.
  const char* label;
};
// The actions a player may move to other keys; walking stays on WASD, the arrows and the sticks.
constexpr RemapEntry kRemaps[] = {
    {"PrimaryAttack", "攻击"},
    {"PrimarySkill", "技能"},
    {"BackJump", "后跳"},
    {"Interact", "互动"},
    {"Menu", "菜单"},
    {"Help", "帮助"},
    {"Attributes", "属性"},
    {"Map", "地图"},
    {"Inventory", "背包"},
    {"Revive", "复活"},
    {"PotionBigHp", "大血瓶"},
    {"PotionBigMp", "大蓝瓶"},
    {"PotionSmallHp", "小血瓶"},
    {"PotionSmallMp", "小蓝瓶"},
};
// Row n is placed at 190 - 34n from the panel's centre, so the fourteen rows run from 190 down to
// -252, inside the panel's half height of 330. A step of 34 with a height of 31 leaves 3 units
// between cells; adding actions means checking the last row again.
constexpr float kRowTop = 190.0f, kRowStep = 34.0f, kRowHeight = 31.0f;

engine::Text* Label(engine::Transform& parent, const char* name, const std::string& text, glm::vec2 at, glm::vec2 size,
                    int font = 24, engine::TextAlign align = engine::TextAlign::MiddleLeft) {
  return engine::MakeLabel(parent, name, text, UiPlace::At(kCentre, at, size), font, align);
}

// Makes a button placed from the panel's centre whose click calls the operation `op` on `target`,
// passing `arg` along. The operation is a plain string, so the compiler can't catch a misspelt
// one.
engine::Button* Bound(engine::Transform& parent, const std::string& name, const std::string& label, glm::vec2 at,
                      glm::vec2 size, engine::GameObject& target, const char* op, engine::OpArg arg = {}) {
  engine::Button* b = engine::MakeButton(parent, name, label, UiPlace::At(kCentre, at, size));
  b->onClick.AddBinding(&target, op, std::move(arg));
  return b;
}

// Finds the caption inside a button so that it can be resized or kept as a value display. A size
// of 0 leaves the font as it is, and the result is null if the button has no text in it.
engine::Text* ButtonText(engine::Button* b, int fontSize = 0) {
  engine::Text* text = b->gameObject().GetComponentInChildren<engine::Text>();
  if (text && fontSize > 0) text->fontSize = fontSize;
  return text;
}

// Lays out title, bar and value at x -420, -240 and -100. `name` is the bar's own name and the
// prefix of the other two, as in "MusicVolumeTitle". The slider is returned, but the value text
// comes back through the reference, so the caller passes the menu's field straight in.
engine::Slider* VolumeRow(engine::Transform& parent, const char* name, const char* title, float y,
                          engine::Ref<engine::Text>& value) {
  Label(parent, (std::string(name) + "Title").c_str(), title, {kLeftX - 120.0f, y}, {150.0f, 44.0f});
  engine::Slider* slider =
      engine::MakeSlider(parent, name, UiPlace::At(kCentre, {kLeftX + 60.0f, y}, {200.0f, 30.0f}), kVolumeFill);
  slider->interactable = true;
  value = Label(parent, (std::string(name) + "Value").c_str(), "", {kLeftX + 200.0f, y}, {80.0f, 44.0f}, 22,
                engine::TextAlign::MiddleRight);
  return slider;
}

}  // namespace

// `canvas` becomes the panel's parent, and `hud` must be the object that answers "CloseSettings".
// The caller has to activate the returned object to show the screen.
engine::GameObject* BuildSettingsScreen(engine::Transform& canvas, engine::GameObject& hud) {
  engine::Image* panel =
      engine::MakePanel(canvas, "SettingsMenu", UiPlace::At(kCentre, {0.0f, 0.0f}, {1160.0f, 660.0f}));
  panel->color.a = 0.94f;  // the paused world stays faintly visible behind it
  engine::Transform& t = panel->transform();
  engine::GameObject& root = panel->gameObject();
  auto* menu = root.AddComponent<SettingsMenu>();
  engine::MakeLabel(t, "Title", "设置", UiPlace::At(kTop, {0.0f, -18.0f}, {400.0f, 50.0f}), 34)->bold = true;

  // Left: sound, size, window.
  Label(t, "SoundHeader", "声音与画面", {kLeftX, 220.0f}, {400.0f, 40.0f}, 26, engine::TextAlign::MiddleCenter)->color =
      kGold;
  menu->musicSlider = VolumeRow(t, "MusicVolume", "音乐音量", 160.0f, menu->musicValue);
  menu->effectsSlider = VolumeRow(t, "EffectsVolume", "音效音量", 96.0f, menu->effectsValue);

  Label(t, "UiScaleTitle", "界面缩放", {kLeftX - 120.0f, 32.0f}, {150.0f, 44.0f});
  ButtonText(Bound(t, "UiScaleDown", "-", {kLeftX + 0.0f, 32.0f}, {64.0f, 48.0f}, root, "UiScaleDown"), 30);
  menu->uiScaleValue =
      Label(t, "UiScaleValue", "", {kLeftX + 80.0f, 32.0f}, {90.0f, 44.0f}, 24, engine::TextAlign::MiddleCenter);
  ButtonText(Bound(t, "UiScaleUp", "+", {kLeftX + 160.0f, 32.0f}, {64.0f, 48.0f}, root, "UiScaleUp"), 30);

  Label(t, "WindowTitle", "显示模式", {kLeftX - 120.0f, -32.0f}, {150.0f, 44.0f});
  // The button's own caption doubles as the display of the current mode, so this row has no
  // separate value text.
  menu->fullscreenValue =
      ButtonText(Bound(t, "Fullscreen", "窗口", {kLeftX + 80.0f, -32.0f}, {224.0f, 48.0f}, root, "ToggleFullscreen"));

  Bound(t, "ResetControls", "恢复默认按键", {kLeftX, -110.0f}, {304.0f, 52.0f}, root, "ResetControls");

  engine::Text* help =
      Label(t, "NavigateHelp", "方向键 / 十字键 选择，回车 / A 确认，\n左右调节音量；点按键格后按下新的按键。",
            {kLeftX, -190.0f}, {460.0f, 70.0f}, 19, engine::TextAlign::MiddleCenter);
  help->color = {0.8f, 0.8f, 0.78f, 1.0f};

  // Right: one row per action, its key and its controller button.
  Label(t, "ActionHeader", "操作", {kRightX - 190.0f, 232.0f}, {120.0f, 36.0f}, 22, engine::TextAlign::MiddleCenter)
      ->color = kGold;
  Label(t, "KeyHeader", "键盘", {kRightX + 10.0f, 232.0f}, {150.0f, 36.0f}, 22, engine::TextAlign::MiddleCenter)
      ->color = kGold;
  Label(t, "PadHeader", "手柄", {kRightX + 190.0f, 232.0f}, {150.0f, 36.0f}, 22, engine::TextAlign::MiddleCenter)
      ->color = kGold;
  float y = kRowTop;
  // Travels with both buttons of a row as the operation's argument and matches the row's position
  // in `menu->rows`, as one row is pushed per pass. "BackJump" gets 2 and sits at y 122. Adding a
  // row to the menu before this loop would shift every match.
  int index = 0;
  for (const RemapEntry& e : kRemaps) {
    const std::string n = e.action;
    Label(t, ("Action" + n).c_str(), e.label, {kRightX - 190.0f, y}, {120.0f, kRowHeight}, 20,
          engine::TextAlign::MiddleCenter);
    SettingsMenu::Row row;
    row.action = e.action;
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
  // Made without the Bound helper because it hangs from the panel's lower left corner, not its
  // centre, and calls the HUD instead of this screen.
  engine::Button* back =
      engine::MakeButton(t, "Back", "返回", UiPlace::At({0.0f, 0.0f}, {30.0f, 22.0f}, {180.0f, 58.0f}));
  back->onClick.AddBinding(&hud, "CloseSettings");

  root.SetActive(false);
  return &root;
}
