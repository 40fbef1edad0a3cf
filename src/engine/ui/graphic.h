#pragma once
// Graphic: the base of every UI element that draws something (images, text, the joystick).
#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace engine {

class UiPainter;

/// Something a canvas draws inside its element's rectangle. Needs a RectTransform on the same object.
class Graphic : public Component {
 public:
  /// RGBA in [0, 1]; the alpha makes semi-transparent panels.
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Whether a touch on this element stops at it (and goes to a handler on it or its parents).
  bool raycastTarget = true;
  /// Multiplied into the colour when drawing; set by the Button that uses this graphic (pressed, disabled).
  glm::vec4 stateTint{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 drawColor() const { return color * stateTint; }

  /// Draws into `rect` (screen pixels, x/y top-left). Called by the canvas each frame while active.
  virtual void Draw(UiPainter& painter, glm::vec4 rect) = 0;
};

}  // namespace engine
