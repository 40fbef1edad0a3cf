/*
 * Draws the chosen part of a texture into the element's rectangle, or a half-transparent black box
 * when there is no usable texture, and then the border on top.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/painter.h"

namespace engine {

void RawImage::Draw(UiPainter& painter, glm::vec4 rect) {
  // When a source is set and returns null, the box is drawn; `texture` is not a fallback.
  std::shared_ptr<const Texture> tex = textureSource ? textureSource() : texture;
  if (tex && tex->width() > 0 && tex->height() > 0) {
    const auto w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    // Fractions are cut to whole texture pixels: 0.3 of a width of 256 is 76.
    PixelRect src{static_cast<int>(uvRect.x * w), static_cast<int>(uvRect.y * h), static_cast<int>(uvRect.z * w),
                  static_cast<int>(uvRect.w * h)};
    painter.DrawTexture(*tex, src, rect, drawColor());
  } else {
    painter.FillRect(rect, {0.0f, 0.0f, 0.0f, 0.5f * color.a});
  }
  if (borderWidth > 0) painter.Panel(rect, 0, {0, 0, 0, 0}, borderWidth * painter.scale(), borderColor);
}

}  // namespace engine
