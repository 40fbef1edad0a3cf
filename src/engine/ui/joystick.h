#pragma once
// The fixed on-screen joystick: its base stays where it is laid out; the handle follows the finger.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class Texture;

enum class AxisOptions { Both, Horizontal, Vertical };

/// Reports the handle's offset as Horizontal and Vertical values in [-1, 1]. The handle moves up to
/// `handleRange` × the base radius; inside `deadZone` (a fraction of that range) both values are 0. With
/// `snapX` the horizontal value becomes -1, 0 or 1 (0 while the stick points within 22.5° of straight up or
/// down), `snapY` likewise for the vertical value. Drawn as a round base with a round handle.
/// While no finger holds it, the stick follows the action named `followAction` ("Move": WASD, arrows, a
/// controller's left stick), so the game plays the same with a keyboard or a game pad.
class FixedJoystick : public Graphic, public PointerHandler {
 public:
  FixedJoystick();

  float handleRange = 1.0f;
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  std::string followAction = "Move";  ///< empty: touch only

  float Horizontal() const;
  float Vertical() const;
  glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
  /// The unsnapped input after range and dead zone (the handle's drawn offset, in units of the range): the
  /// finger's while held, else the followed action's.
  glm::vec2 rawInput() const;
  bool held() const { return held_; }

  /// Handle colour (the base uses `color`) and the handle's radius as a fraction of the base radius.
  glm::vec4 handleColor{1.0f, 1.0f, 1.0f, 0.85f};
  float handleSize = 0.42f;

  /// Sets the stick as if dragged to `offset` (in units of the base radius, +y up): scripts and tests.
  void SetInputFromOffset(glm::vec2 offset);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool inside) override;
  void Draw(UiPainter& painter, glm::vec4 rect) override;

 protected:
  void OnDisable() override;

 private:
  void TrackPointer(const PointerEvent& e);
  float Snap(glm::vec2 input, float value, bool horizontal) const;
  glm::vec2 Shape(glm::vec2 offset) const;  // range, axis options and dead zone
  glm::vec2 input_{0.0f};
  bool held_ = false;
  // The base and the handle each drawn once into a picture, made again when their size or colours change.
  struct Cached {
    std::shared_ptr<Texture> texture;
    glm::vec4 key[3]{};
  };
  Cached base_, handle_;
};

}  // namespace engine
