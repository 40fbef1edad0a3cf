#pragma once
// Image: a coloured (optionally rounded and bordered) panel or a sprite, with an optional horizontal fill.
#include <glm/glm.hpp>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal };
enum class FillOrigin { Left, Right };

class Image : public Graphic {
 public:
  /// Drawn tinted by `color`; without a sprite the image is a plain colour panel.
  SpritePtr sprite;
  /// Keeps the sprite's aspect ratio inside the rectangle (centred).
  bool preserveAspect = false;

  /// Horizontal fill shows only `fillAmount` (0..1) of the image from `fillOrigin`: bars and cooldowns.
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  ///< clamped into [0, 1]

  /// Panel look (sprite-less images): corner radius and border, in canvas units.
  float cornerRadius = 0;
  float borderWidth = 0;
  glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 1.0f};

  void Draw(UiPainter& painter, glm::vec4 rect) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
