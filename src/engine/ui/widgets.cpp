/*
 * Builds each widget as a game object placed by a UiPlace, then adds the components for its look
 * and behaviour. MakeElement is the shared base that the other builders, except MakeCanvas, start
 * from; a theme, where a builder takes one, supplies colours, border and corner radius.
 */
#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/object/api.h"
#include "engine/ui/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

const UiTheme& UiTheme::Default() {
  static const UiTheme theme;
  return theme;
}

Canvas* MakeCanvas(std::string name, int sortingOrder, Transform* parent) {
  GameObject* go = CreateGameObject(std::move(name), parent);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

GameObject* MakeElement(Transform& parent, std::string name, const UiPlace& place) {
  GameObject* go = CreateGameObject(std::move(name), &parent);
  auto* rt = go->AddComponent<RectTransform>();
  // A negative anchor.x is the mark UiPlace::Fill() leaves; position, size and pivot are then
  // ignored.
  if (place.anchor.x < 0) {
    rt->Stretch();
  } else {
    // With anchor (1, 0) and the pivot left unset, the pivot becomes (1, 0) too, so the element's
    // own corner is what gets placed against that corner of the parent.
    rt->SetAnchor(place.anchor, place.pivot.x < 0 ? place.anchor : place.pivot);
    rt->anchoredPosition = place.position;
    rt->sizeDelta = place.size;
  }
  return go;
}

Image* MakePanel(Transform& parent, std::string name, const UiPlace& place, const UiTheme& theme) {
  auto* img = MakeElement(parent, std::move(name), place)->AddComponent<Image>();
  img->color = theme.panel;
  img->cornerRadius = theme.radius;
  img->borderWidth = theme.border;
  img->borderColor = theme.panelBorder;
  return img;
}

Image* MakeImage(Transform& parent, std::string name, const UiPlace& place, glm::vec4 color) {
  auto* img = MakeElement(parent, std::move(name), place)->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* MakeLabel(Transform& parent, std::string name, const UiText& text, const UiPlace& place, int fontSize,
                TextAlign alignment, const UiTheme& theme) {
  auto* label = MakeElement(parent, std::move(name), place)->AddComponent<Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = theme.text;
  return label;
}

Button* MakeButton(Transform& parent, std::string name, const UiText& label, const UiPlace& place,
                   const UiTheme& theme) {
  GameObject* go = MakeElement(parent, std::move(name), place);
  auto* img = go->AddComponent<Image>();
  img->color = theme.button;
  img->cornerRadius = theme.radius + 2.0f;
  img->borderWidth = theme.border;
  img->borderColor = theme.buttonBorder;
  // A UiText made by Key() has an empty text, so the key is tested as well.
  if (!label.text.empty() || !label.key.empty()) {
    // The font follows the button's height: 60 units give 25, 100 give 42 and are capped at 30, 20
    // give 8 and are raised to 14 below. A Fill() place still carries the default size of 100, so
    // its label gets 30.
    const int size = static_cast<int>(std::min(place.size.y * 0.42f, 30.0f));
    Text* t =
        MakeLabel(go->transform(), "Label", label, UiPlace::Fill(), std::max(size, 14), TextAlign::MiddleCenter, theme);
    t->bold = true;
  }
  auto* button = go->AddComponent<Button>();
  button->SetTargetGraphic(img);
  return button;
}

Slider* MakeSlider(Transform& parent, std::string name, const UiPlace& place, glm::vec4 fillColor,
                   const UiTheme& theme) {
  GameObject* go = MakeElement(parent, std::move(name), place);
  auto* back = go->AddComponent<Image>();
  back->color = theme.barBack;
  // Half the height is the largest radius allowed: a bar 16 high gets 8, one 40 high gets the
  // default theme's 14.
  const float radius = std::min(place.size.y * 0.5f, theme.radius);
  back->cornerRadius = radius;
  back->borderWidth = theme.border;
  back->borderColor = theme.panelBorder;
  GameObject* fillGo = MakeElement(go->transform(), "Fill", UiPlace::Fill());
  fillGo->GetComponent<RectTransform>()->Stretch(theme.border + 1.0f);
  auto* fill = fillGo->AddComponent<Image>();
  fill->color = fillColor;
  // Smaller than the background's radius by the same amount as the inset, so the curves run
  // parallel: 14 - 2 - 1 = 11. A bar 4 high would give -1, hence the floor at 0.
  fill->cornerRadius = std::max(0.0f, radius - theme.border - 1.0f);
  fill->raycastTarget = false;
  auto* slider = go->AddComponent<Slider>();
  slider->SetFillImage(fill);
  return slider;
}

FixedJoystick* MakeJoystick(Transform& parent, std::string name, const UiPlace& place) {
  return MakeElement(parent, std::move(name), place)->AddComponent<FixedJoystick>();
}

}  // namespace engine
