#pragma once
// UiPainter: what UI elements draw with: rounded panels, circles, textures and text runs, on an SDL renderer.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprite.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Rectangles are screen pixels (x, y top-left, width, height); lengths given in canvas units are multiplied
/// by `scale`. Shapes are drawn from anti-aliased masks cached per renderer, so panels look smooth.
class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, float scale) : renderer_(renderer), scale_(scale) {}

  SDL_Renderer* renderer() const { return renderer_; }
  float scale() const { return scale_; }

  void FillRect(glm::vec4 rect, glm::vec4 color);
  /// A rounded panel: fill, then a border ring of `borderWidth` pixels on its inside edge.
  void Panel(glm::vec4 rect, float radiusPx, glm::vec4 fill, float borderPx = 0, glm::vec4 border = {});
  void Circle(glm::vec2 center, float radiusPx, glm::vec4 fill, float borderPx = 0, glm::vec4 border = {});
  /// Part `src` (pixels; zero size = all) of a texture into `rect`, tinted.
  void Texture(SDL_Texture* texture, glm::vec4 src, glm::vec4 rect, glm::vec4 tint);
  /// A sprite into `rect`, tinted; a placeholder box when the sprite cannot be drawn.
  void SpriteImage(const Sprite* sprite, glm::vec4 rect, glm::vec4 tint);

  /// Lays out and draws rich-text runs in `rect` (sizes in canvas units).
  struct TextLayoutOptions {
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool shadow = false;
    glm::vec4 shadowColor{0, 0, 0, 0.6f};
  };
  void Text(const std::vector<TextRun>& runs, glm::vec4 rect, const TextLayoutOptions& options);
  /// Width and height in pixels the runs need when laid out into `maxWidth` pixels (0: no wrapping).
  glm::vec2 MeasureText(const std::vector<TextRun>& runs, float maxWidthPx, float lineSpacing = 1.0f);

  /// Restricts drawing to `rect` until the matching PopClip.
  void PushClip(glm::vec4 rect);
  void PopClip();

 private:
  SDL_Renderer* renderer_;
  float scale_;
  std::vector<glm::vec4> clips_;
};

}  // namespace engine
