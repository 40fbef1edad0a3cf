#pragma once
// Ready-made, consistently styled widgets: what the HUD, menus and sandbox are built from.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_text.h"

namespace engine {

class Button;
class Canvas;
class FixedJoystick;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;

/// Where a widget goes: a fixed size at one anchor point of its parent (pivot at the same point unless set),
/// `position` away from it, in canvas units (+y up).
struct UiPlace {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{-1.0f, -1.0f};  ///< negative: same as the anchor
  static UiPlace At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, position, size}; }
  static UiPlace Fill() { return {{-1.0f, -1.0f}}; }  ///< stretch over the whole parent
};

/// The game's UI look: dark translucent rounded panels with a thin light rim, warm gold accents.
struct UiTheme {
  glm::vec4 panel{0.07f, 0.08f, 0.11f, 0.80f};
  glm::vec4 panelBorder{1.0f, 1.0f, 1.0f, 0.16f};
  glm::vec4 button{0.17f, 0.19f, 0.26f, 0.90f};
  glm::vec4 buttonBorder{0.96f, 0.80f, 0.45f, 0.65f};
  glm::vec4 text{0.96f, 0.95f, 0.92f, 1.0f};
  glm::vec4 barBack{0.0f, 0.0f, 0.0f, 0.55f};
  float radius = 14.0f;
  float border = 2.0f;
  static const UiTheme& Default();
};

/// A screen-space canvas object (1280x720 reference) at the scene root or under `parent`.
Canvas* MakeCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
/// An empty element with a RectTransform.
GameObject* MakeElement(Transform& parent, std::string name, const UiPlace& place);
/// A rounded, bordered panel.
Image* MakePanel(Transform& parent, std::string name, const UiPlace& place, const UiTheme& theme = UiTheme::Default());
/// A plain colour rectangle (or sprite) without rounding or border.
Image* MakeImage(Transform& parent, std::string name, const UiPlace& place, glm::vec4 color);
/// A label; rich text on, readable shadow on.
Text* MakeLabel(Transform& parent, std::string name, const UiText& text, const UiPlace& place, int fontSize = 26,
                TextAlign alignment = TextAlign::MiddleCenter, const UiTheme& theme = UiTheme::Default());
/// A rounded button with a centred label child named "Label" (empty text: no label).
Button* MakeButton(Transform& parent, std::string name, const UiText& label, const UiPlace& place,
                   const UiTheme& theme = UiTheme::Default());
/// A bar: rounded dark background, a child "Fill" image in `fillColor` filled from the left.
Slider* MakeSlider(Transform& parent, std::string name, const UiPlace& place, glm::vec4 fillColor,
                   const UiTheme& theme = UiTheme::Default());
/// The fixed joystick (round base + handle) with the given diameter.
FixedJoystick* MakeJoystick(Transform& parent, std::string name, const UiPlace& place);

}  // namespace engine
