#pragma once
// Text: a label drawn with the game's font (Chinese included), with rich-text tags.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/painter.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_text.h"

namespace engine {

/// A label. Lines wrap at the rectangle's width (unless `wrap` is off); the block is placed by `alignment`.
/// `color` is the base colour that <color> tags override; <sprite="sheet" index=N> draws the sprite library's
/// "sheet_N" (the cells of a SpriteSheet with that prefix), one line high.
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const;
  /// Shows `text` as it stands (a label bound to a key lets go of it).
  void SetText(std::string text);
  void SetText(const char* text) { SetText(std::string(text)); }
  /// Shows the text `what` stands for; one bound to a key follows the language from then on.
  void SetText(const UiText& what);
  /// The key the label follows, or an empty text.
  const std::string& key() const { return key_; }

  int fontSize = 24;  ///< canvas units
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;  ///< multiple of the font's line height
  /// A soft dark shadow under the glyphs keeps labels readable over busy scenes.
  bool shadow = true;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.6f};

  /// Width and height (canvas units) the text takes when wrapped at `width` canvas units (0: no wrapping):
  /// for sizing speech bubbles and scroll contents to their text.
  glm::vec2 PreferredSize(float width) const;

  /// The runs the text parses into with the current style (cached until the text or style changes).
  const std::vector<TextRun>& runs() const;

  void Draw(UiPainter& painter, glm::vec4 rect) override;

 private:
  void FollowLanguage() const;
  mutable std::string text_;
  std::string key_;
  std::vector<TextArg> args_;
  mutable std::uint64_t textsRevision_ = 0;
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable TextStyle parsedStyle_{};
  mutable bool parsedRich_ = true;
  mutable bool parsed_ = false;
  // The last layout and what it was made for.
  /// Copies the composed bands in sight.
  void DrawComposed(UiPainter& painter, glm::vec4 rect, const UiPainter::TextOptions& options);

  UiPainter::TextLayout layout_;
  std::uint64_t layoutRunsVersion_ = 0;
  mutable std::uint64_t runsVersion_ = 1;
  float layoutWidth_ = -1, layoutScale_ = -1, layoutSpacing_ = -1;
  bool layoutWrap_ = true;
  // The label drawn into pictures of a band of rows each, once the same look has been asked for two frames
  // running (a label that changes every frame is drawn run by run instead of composed each time). Only the bands
  // that can be seen are kept: a long text scrolled through a window holds a window's worth of pictures.
  struct Look {
    std::uint64_t layout = 0;
    TextAlign alignment{};
    bool shadow = false;
    glm::vec4 shadowColor{0.0f};
    bool operator==(const Look&) const = default;
  };
  std::uint64_t layoutVersion_ = 0;
  Look lastLook_, composedLook_;
  std::optional<glm::ivec2> composedSize_;                 // nothing: this layout cannot be composed (inline sprites)
  std::map<int, std::shared_ptr<Texture>> composedBands_;  // by first row
};

}  // namespace engine
