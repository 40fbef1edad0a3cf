#pragma once
// Canvas: a screen-space (or world-space) layer of UI elements drawn over the world.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class DrawList;
class Graphic;
class UiPainter;

enum class CanvasRenderMode {
  ScreenSpace,  ///< laid out on the reference resolution, scaled to the screen
  WorldSpace,   ///< each element sits at its Transform's world position (floating numbers, speech bubbles)
};

/// Root of a UI tree. Elements are the canvas object's descendants carrying a RectTransform. A screen-space
/// canvas is laid out in canvas units on `referenceResolution` (1280x720, landscape) and scaled so that the
/// whole reference fits the screen; the extra length of a wider or taller screen goes to the canvas size, so
/// elements anchored to the edges stay on the edges. Canvases with a higher `sortingOrder` draw on top and
/// receive touches first. While enabled a canvas is a ScreenLayer drawn by the render backend.
class Canvas : public Component, public ScreenLayer {
 public:
  Canvas();
  ~Canvas() override;

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1280.0f, 720.0f};

  /// The player's UI scale, on top of the fit to the screen (screen-space canvases only; 1 by default).
  static void SetUserScale(float scale);
  static float userScale();

  /// Screen pixels per canvas unit for a screen of this size.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  float scaleFactor() const;
  /// The canvas's own rectangle in canvas units (origin lower-left).
  UiRect rect() const;
  /// Canvas point (canvas units, +y up) to screen pixel (+y down), and back.
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixel) const;
  /// An element's rectangle in screen pixels as an SDL-style rectangle (x, y top-left, +y down).
  glm::vec4 ScreenRectOf(const RectTransform& element) const;

  /// World point to screen pixel for world-space canvases: through the main camera; without one, world
  /// (0, 0) is the screen centre and one unit is 48 pixels.
  static glm::vec2 WorldToScreen(glm::vec3 world);

  /// Enabled canvases, highest sorting order first (the order touches are tried in).
  static std::vector<Canvas*> ActiveCanvases();

  /// Elements of this canvas in drawing order (parents before children, siblings in child order), each with
  /// its rectangle in screen pixels (x, y top-left). Inactive objects and their subtrees are left out.
  struct Placed {
    RectTransform* element;
    glm::vec4 screenRect;
    /// The area it may draw in and be touched in (its masking ancestors'); negative width: the whole screen.
    glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};
    bool Visible(glm::vec2 screenPoint) const;
  };
  std::vector<Placed> Layout() const;

  // ScreenLayer
  int screenOrder() const override { return sortingOrder; }
  void DrawScreen(DrawList& out, int width, int height) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
