/*
 * Places an orthographic camera and converts between world units, with y up, and target pixels,
 * with y down. Enabled cameras sit in the Cameras registry, where main() looks for the one to use.
 * View size, bounds and both conversions take their zoom from PixelsPerUnitFor, so they agree even
 * when pixel snapping changes it. Results depend on the target size passed in, which must be that
 * of the surface being drawn.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"
#include "engine/object/transform.h"

namespace engine {

// Also removed here, so that the registry never keeps a pointer to a destroyed camera.
Camera::~Camera() { Cameras::Remove(this); }

void Camera::OnEnable() { Cameras::Add(this); }
void Camera::OnDisable() { Cameras::Remove(this); }

void Camera::Follow(GameObject* target, glm::vec2 offset, float smoothing) {
  target_ = Ref<GameObject>(target);
  offset_ = offset;
  // Above 1 the gap to the target would grow each frame; at exactly 1 the camera does not move.
  smoothing_ = std::clamp(smoothing, 0.0f, 1.0f);
}

void Camera::UpdateFollow(float dt) {
  GameObject* target = target_.get();
  // Without a target the camera stays put, and the bounds are not applied either.
  if (!target) return;
  const glm::vec3 here = transform().position();
  const glm::vec2 goal = glm::vec2(target->transform().position()) + offset_;
  // Frame-rate independent easing: `smoothing` of the gap is left after one second.
  const float keep = smoothing_ <= 0.0f ? 0.0f : std::pow(smoothing_, std::max(dt, 0.0f));
  // With smoothing 0.25 and dt 0.5, keep is 0.5, so a camera at 0 heading for 10 lands on 5.
  glm::vec2 now = goal + (glm::vec2(here) - goal) * keep;
  if (hasBounds_) {
    const int w = target_texture_ ? target_texture_->width() : Screen::width();
    const int h = target_texture_ ? target_texture_->height() : Screen::height();
    now = ClampToBounds(now, w, h);
  }
  transform().SetPosition({now, here.z});
}

void Camera::SetBounds(glm::vec2 min, glm::vec2 max) {
  // Sorted per axis, so any two opposite corners will do.
  boundsMin_ = glm::min(min, max);
  boundsMax_ = glm::max(min, max);
  hasBounds_ = true;
}

glm::vec2 Camera::ClampToBounds(glm::vec2 centre, int targetWidth, int targetHeight) const {
  if (!hasBounds_) return centre;
  const glm::vec2 half(HalfWidth(targetWidth, targetHeight), HalfHeight(targetWidth, targetHeight));
  for (int axis = 0; axis < 2; ++axis) {
    // The centre must stay half a view inside the bounds: bounds 0 to 100 with half view 30 allow
    // 30 to 70. With half view 60 the limits cross, which std::clamp does not permit, so the
    // camera takes the middle, 50.
    const float lo = boundsMin_[axis] + half[axis], hi = boundsMax_[axis] - half[axis];
    centre[axis] = lo > hi ? (boundsMin_[axis] + boundsMax_[axis]) * 0.5f : std::clamp(centre[axis], lo, hi);
  }
  return centre;
}

void Camera::RenderToTexture(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Asking again for the same size keeps the existing texture.
  if (!target_texture_ || target_texture_->width() != width || target_texture_->height() != height)
    target_texture_ = Texture::Create(Bitmap(width, height, background_));
}

void Camera::StopRenderToTexture() { target_texture_.reset(); }

float Camera::HalfWidth(int targetWidth, int targetHeight) const {
  const float vw = viewport_.w * targetWidth, vh = viewport_.h * targetHeight;
  // The zoom comes from the height alone; width only shows more or less world. Without snapping,
  // 800 by 600 at size 5 gives 60 pixels per unit and a half width of about 6.67.
  return vh > 0.0f ? 0.5f * vw / PixelsPerUnitFor(vh) : orthographicSize_;
}

float Camera::HalfHeight(int /*targetWidth*/, int targetHeight) const {
  const float vh = viewport_.h * targetHeight;
  return vh > 0.0f ? 0.5f * vh / PixelsPerUnitFor(vh) : orthographicSize_;
}

float Camera::PixelsPerUnit(int /*targetWidth*/, int targetHeight) const {
  return PixelsPerUnitFor(viewport_.h * targetHeight);
}

float Camera::PixelsPerUnitFor(float viewHeight) const {
  if (orthographicSize_ <= 0.0f) return 1.0f;
  const float fit = viewHeight / (2.0f * orthographicSize_);
  // Rounds the zoom down to a whole multiple of the snap. A height of 1080 at size 5 fits 108;
  // with snap 16 that becomes 96, so the half height grows from 5 to 5.625.
  if (pixelSnap_ <= 0.0f) return fit;
  // Never below one screen pixel to a texel, even on a view too short for the orthographic size.
  return std::max(1.0f, std::floor(fit / pixelSnap_)) * pixelSnap_;
}

glm::vec2 Camera::WorldToScreen(glm::vec3 world, int targetWidth, int targetHeight) const {
  const glm::vec2 centre = glm::vec2(transform().position());
  const float ppu = PixelsPerUnit(targetWidth, targetHeight);
  const glm::vec2 vpOrigin(viewport_.x * targetWidth, viewport_.y * targetHeight);
  const glm::vec2 vpSize(viewport_.w * targetWidth, viewport_.h * targetHeight);
  const glm::vec2 d = (glm::vec2(world) - centre) * ppu;
  // World y is negated because pixel rows count downwards.
  return vpOrigin + vpSize * 0.5f + glm::vec2(d.x, -d.y);
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 pixel, int targetWidth, int targetHeight) const {
  const glm::vec3 pos = transform().position();
  const float ppu = PixelsPerUnit(targetWidth, targetHeight);
  const glm::vec2 vpOrigin(viewport_.x * targetWidth, viewport_.y * targetHeight);
  const glm::vec2 vpSize(viewport_.w * targetWidth, viewport_.h * targetHeight);
  // Undoes WorldToScreen step by step, so the two must change together; the returned z is always
  // 0.
  const glm::vec2 d = (pixel - vpOrigin - vpSize * 0.5f) / ppu;
  return {pos.x + d.x, pos.y - d.y, 0.0f};
}

// Measured against the window; a camera drawing to a texture needs the overload that takes a size.
glm::vec2 Camera::WorldToScreen(glm::vec3 world) const {
  return WorldToScreen(world, Screen::width(), Screen::height());
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 pixel) const {
  return ScreenToWorld(pixel, Screen::width(), Screen::height());
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (const auto& e : Cameras::All()) {
    Camera* c = e.item;
    if (!c->isActiveAndEnabled() || c->targetTexture()) continue;
    // The lowest depth wins, and on a tie the camera earlier in the registry stays.
    if (!best || c->depth() < best->depth()) best = c;
  }
  return best;
}

}  // namespace engine
