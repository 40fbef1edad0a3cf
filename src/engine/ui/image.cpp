/*
 * Draws an image as a fitted sprite or as a panel, and shows a partial fill by clipping the full
 * picture rather than squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/painter.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(UiPainter& painter, glm::vec4 rect) {
  const glm::vec4 c = drawColor();
  const bool filled = fillMethod == FillMethod::Horizontal;
  if (filled) {
    // Leaves before PushClip, so each push below still has its PopClip.
    if (fillAmount_ <= 0.0f) return;
    const float w = rect.z * fillAmount_;
    // A rectangle 200 wide filled to 0.25 from the right gives a clip 50 wide that starts at x +
    // 150.
    painter.PushClip(fillOrigin == FillOrigin::Left ? glm::vec4(rect.x, rect.y, w, rect.w)
                                                    : glm::vec4(rect.x + rect.z - w, rect.y, w, rect.w));
  }
  if (sprite) {
    glm::vec4 box = rect;
    if (preserveAspect && sprite->rect.w > 0 && sprite->rect.h > 0) {
      const float aspect = static_cast<float>(sprite->rect.w) / static_cast<float>(sprite->rect.h);
      // A 2:1 sprite in a 100 by 100 rectangle gets w = min(100, 200) = 100 and h = 50, then is
      // moved down by 25 to the centre.
      const float w = std::min(rect.z, rect.w * aspect), h = w / aspect;
      box = {rect.x + (rect.z - w) * 0.5f, rect.y + (rect.w - h) * 0.5f, w, h};
    }
    painter.SpriteImage(sprite.get(), box, c);
  } else {
    const glm::vec4 border = borderColor * stateTint;
    painter.Panel(rect, cornerRadius * painter.scale(), c, borderWidth * painter.scale(), border);
  }
  if (filled) painter.PopClip();
}

}  // namespace engine
