#pragma once
// Light2D: a radial (point) or global light. Lights only show while enabled; disabling the component puts it out.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/bitmap.h"

namespace engine {

class Light2D : public Component {
 public:
  enum class Kind {
    /// A disc of light around the object, bright in the middle and fading to nothing at `radius`.
    Point,
    /// Lights the whole view evenly (the hub's daylight); only matters when the ambient light is dark.
    Global,
  };

  Light2D() = default;
  explicit Light2D(Kind kind) : kind_(kind) {}
  ~Light2D() override;

  Kind kind() const { return kind_; }
  void SetKind(Kind k) { kind_ = k; }
  Rgba color() const { return color_; }
  void SetColor(Rgba c) { color_ = c; }
  /// 0 is off, 1 full; values above 1 saturate sooner.
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  /// Outer radius in world units (point lights).
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  /// Radius fraction (0..1) that stays at full strength before the fall-off starts.
  float innerRadius() const { return inner_; }
  void SetInnerRadius(float fraction) { inner_ = fraction; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Kind kind_ = Kind::Point;
  Rgba color_{255, 220, 160};
  float intensity_ = 1.0f;
  float radius_ = 4.0f;
  float inner_ = 0.15f;
};

/// Scene-wide light settings. With a white ambient (the default) the world is drawn as painted and point lights
/// add a warm glow over it; with a darker ambient the world is darkened to it and lights brighten it again.
class Lighting {
 public:
  static Rgba ambient();
  static void SetAmbient(Rgba c);
};

}  // namespace engine
