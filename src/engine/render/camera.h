#pragma once
// Camera: an orthographic view of the world that can follow a target and draw into part of the screen or an image.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/bitmap.h"
#include "engine/render/texture.h"

namespace engine {

class Camera : public Component {
 public:
  /// Screen area as fractions of the target (0..1, origin top-left): {0, 0, 1, 1} is the whole screen.
  struct Viewport {
    float x = 0.0f, y = 0.0f, w = 1.0f, h = 1.0f;
  };

  Camera() = default;
  ~Camera() override;

  /// Half the view height in world units. 7.5 shows 15 tiles top to bottom: 16 px art at 3x on 720 lines.
  /// With pixel snapping it is the least half height shown (see SetPixelSnap).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  /// Pixel art of `artPixelsPerUnit` texels per world unit (0: off, the default) is drawn with a whole number of
  /// screen pixels to each texel: the largest that still shows the orthographic size, so a taller screen shows
  /// more of the world instead of uneven pixels (1080 lines: 4 to a texel and 16.9 tiles instead of 4.5 and 15).
  float pixelSnap() const { return pixelSnap_; }
  void SetPixelSnap(float artPixelsPerUnit) { pixelSnap_ = artPixelsPerUnit > 0.0f ? artPixelsPerUnit : 0.0f; }
  const Viewport& viewport() const { return viewport_; }
  void SetViewport(Viewport v) { viewport_ = v; }
  /// Cameras draw from low depth to high; the main camera is the enabled one with the lowest depth.
  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }
  /// Which physics layers (bit per GameObject::layer) this camera shows; all by default.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  /// Whether the viewport is cleared to the background colour before drawing (a corner map usually is).
  bool clearsBackground() const { return clear_; }
  void SetClearsBackground(bool on) { clear_ = on; }
  Rgba background() const { return background_; }
  void SetBackground(Rgba c) { background_ = c; }
  /// Whether this camera's view is darkened by the scene's ambient light and lit by its lights.
  bool drawsLights() const { return drawsLights_; }
  void SetDrawsLights(bool on) { drawsLights_ = on; }

  // Following. Each frame before drawing, the camera moves towards target + offset (x, y only; z is kept).
  /// nullptr stops following. Smoothing is the fraction of the remaining distance left after one second
  /// (0 snaps at once, 0.01 glides).
  void Follow(GameObject* target, glm::vec2 offset = {0.0f, 0.0f}, float smoothing = 0.0f);
  GameObject* followTarget() const { return target_.get(); }
  /// Moves towards the target now (the render service calls this once per frame with the frame time).
  void UpdateFollow(float dt);
  /// Keeps a following camera's view inside the world box [min, max]: at an edge it stops rather than showing
  /// what lies beyond; on an axis where the box is smaller than the view, the view is centred on the box.
  void SetBounds(glm::vec2 min, glm::vec2 max);
  void ClearBounds() { hasBounds_ = false; }
  bool hasBounds() const { return hasBounds_; }
  glm::vec2 boundsMin() const { return boundsMin_; }
  glm::vec2 boundsMax() const { return boundsMax_; }
  /// Where the camera centre may go for a target of that pixel size: `centre` moved just enough to keep the view
  /// inside the bounds (unchanged without bounds).
  glm::vec2 ClampToBounds(glm::vec2 centre, int targetWidth, int targetHeight) const;

  // Rendering into an image (a minimap): the camera then draws into its own texture instead of the screen.
  /// Starts drawing into a width × height texture (the viewport then covers that texture).
  void RenderToTexture(int width, int height);
  /// Back to drawing on the screen.
  void StopRenderToTexture();
  /// The texture it draws into (updated after each frame), or nullptr when it draws on the screen.
  std::shared_ptr<Texture> targetTexture() const { return target_texture_; }

  // Conversions for a target of the given pixel size (the screen's by default).
  /// Half the view width and height in world units for a target of that size.
  float HalfWidth(int targetWidth, int targetHeight) const;
  float HalfHeight(int targetWidth, int targetHeight) const;
  glm::vec2 WorldToScreen(glm::vec3 world, int targetWidth, int targetHeight) const;
  glm::vec3 ScreenToWorld(glm::vec2 pixel, int targetWidth, int targetHeight) const;
  glm::vec2 WorldToScreen(glm::vec3 world) const;
  glm::vec3 ScreenToWorld(glm::vec2 pixel) const;
  /// Screen pixels per world unit for a target of that size.
  float PixelsPerUnit(int targetWidth, int targetHeight) const;
  /// Screen pixels per world unit for a viewport `viewHeight` pixels tall (what the renderer draws with).
  float PixelsPerUnitFor(float viewHeight) const;

  /// The enabled camera with the lowest depth that draws on the screen, or nullptr.
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 7.5f;
  float pixelSnap_ = 0.0f;
  Viewport viewport_;
  int depth_ = 0;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  bool clear_ = true;
  Rgba background_{18, 16, 24};
  bool drawsLights_ = true;
  Ref<GameObject> target_;
  glm::vec2 offset_{0.0f};
  float smoothing_ = 0.0f;
  bool hasBounds_ = false;
  glm::vec2 boundsMin_{0.0f}, boundsMax_{0.0f};
  std::shared_ptr<Texture> target_texture_;
};

}  // namespace engine
