#pragma once
// UiPainter: what UI elements draw with: rounded panels, circles, textures and text runs, on an SDL renderer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprite.h"
#include "engine/ui/rich_text.h"

namespace engine {

class DrawList;

/// Rectangles are screen pixels (x, y top-left, width, height); lengths given in canvas units are multiplied
/// by `scale`. Shapes are drawn from anti-aliased masks cached once for all, so panels look smooth. What is
/// painted is written into a DrawList, which the renderer draws (or finds the same as the frame on screen).
class UiPainter {
 public:
  UiPainter(DrawList& out, float scale) : out_(out), scale_(scale) {}

  float scale() const { return scale_; }

  void FillRect(glm::vec4 rect, glm::vec4 color);
  /// A rounded panel: fill, then a border ring of `borderWidth` pixels on its inside edge.
  void Panel(glm::vec4 rect, float radiusPx, glm::vec4 fill, float borderPx = 0, glm::vec4 border = {});
  void Circle(glm::vec2 center, float radiusPx, glm::vec4 fill, float borderPx = 0, glm::vec4 border = {});
  /// Part `src` (texture pixels; zero size = all) of a texture into `rect`, tinted.
  void DrawTexture(const engine::Texture& texture, PixelRect src, glm::vec4 rect, glm::vec4 tint);
  /// A sprite into `rect`, tinted; a placeholder box when the sprite cannot be drawn.
  void SpriteImage(const Sprite* sprite, glm::vec4 rect, glm::vec4 tint);

  /// Rich text laid out into lines (pixels), ready to draw again and again while nothing changes.
  struct TextLayout {
    struct Item {
      TextRun::Kind kind = TextRun::Kind::Text;
      std::string text;
      int pixelSize = 0;
      bool bold = false;
      glm::vec4 color{1.0f};
      SpritePtr sprite;
      std::string spriteName;
      float x = 0, width = 0, height = 0, ascent = 0;
    };
    struct Line {
      std::vector<Item> items;
      float width = 0, height = 0, ascent = 0;
    };
    std::vector<Line> lines;
    float width = 0, height = 0;
    float lineSpacing = 1.0f;
  };
  /// Lays runs out (sizes in canvas units times `scale`), wrapping at `maxWidthPx` (0: only at line breaks).
  /// Chinese text may break between any two characters, other text at spaces.
  static TextLayout LayoutText(const std::vector<TextRun>& runs, float scale, float maxWidthPx, float lineSpacing);

  struct TextOptions {
    TextAlign alignment = TextAlign::UpperLeft;
    bool shadow = false;
    glm::vec4 shadowColor{0, 0, 0, 0.6f};
    float alphaScale = 1.0f;  ///< multiplies every run's alpha (fading labels)
  };
  void DrawText(const TextLayout& layout, glm::vec4 rect, const TextOptions& options);

  /// The layout with its shadows drawn once into one picture, for labels whose text stays the same: one copy
  /// a frame instead of two per run. Only the picture's rows [top, top + rows) are made (a long text shows a
  /// window of itself). Nullptr for layouts with inline sprites (they are drawn as they come) and for rows
  /// outside the picture.
  static std::shared_ptr<Texture> ComposeText(const TextLayout& layout, const TextOptions& options, float scale,
                                              int top = 0, int rows = 1 << 30);
  /// The size of the whole composed picture; nothing when the layout cannot be composed (or is empty).
  static std::optional<glm::ivec2> ComposedTextSize(const TextLayout& layout, const TextOptions& options, float scale);
  /// Where the picture's top-left corner goes when the layout is drawn into `rect`.
  static glm::vec2 ComposedTextCorner(const TextLayout& layout, glm::vec4 rect, TextAlign alignment);

  /// A picture put together from shapes once and then copied whole: widgets whose look stays the same frame
  /// after frame (a joystick's base) draw one copy instead of several blended masks. The shapes blend into the
  /// picture as Panel and Circle blend them onto the screen.
  class Picture {
   public:
    /// An empty (transparent) picture of w × h pixels.
    Picture(int w, int h) : image_(w, h) {}
    /// As UiPainter::Circle, with the centre in the picture's pixels.
    void Circle(glm::vec2 center, float radiusPx, glm::vec4 fill, float borderPx = 0, glm::vec4 border = {});
    /// As UiPainter::Panel without a border: the rounded box's mask blended in whole.
    void Panel(glm::vec4 rect, float radiusPx, glm::vec4 fill);
    const Bitmap& image() const { return image_; }
    Bitmap& image() { return image_; }

    /// `texture` modulated by `tint` and blended in with its top-left corner at (x, y).
    void Copy(const Texture& texture, int x, int y, glm::vec4 tint);

   private:
    Bitmap image_;
  };

  /// Restricts drawing to `rect` until the matching PopClip.
  void PushClip(glm::vec4 rect);
  void PopClip();
  /// The rectangle drawing is restricted to, or nullptr when nothing is.
  const glm::vec4* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

 private:
  /// The copy itself, with the tint as it is (no baking).
  void CopyTexture(const engine::Texture& texture, PixelRect src, glm::vec4 rect, glm::vec4 tint);
  void SetClip();

  DrawList& out_;
  float scale_;
  std::vector<glm::vec4> clips_;
};

}  // namespace engine
