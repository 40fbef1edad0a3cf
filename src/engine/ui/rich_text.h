#pragma once
// Rich text: the markup our labels understand, parsed into styled runs.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Where a label's block of lines sits in its rectangle.
enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// One piece of a label: text with one style, an inline sprite, or a line break.
struct TextRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;  ///< Text runs: UTF-8 text (never contains '\n')
  glm::vec4 color{1.0f};
  bool bold = false;
  bool italic = false;
  int size = 0;            ///< font size in canvas units
  std::string spriteName;  ///< Sprite runs: the sprite sheet's name
  int spriteIndex = 0;     ///< Sprite runs: the frame in that sheet
  bool operator==(const TextRun&) const = default;
};

struct TextStyle {
  glm::vec4 color{1.0f};
  bool bold = false;
  bool italic = false;
  int size = 24;
};

/// Parses tags: <color=red>…</color> (named colours: black, blue, cyan, gray/grey, green, lightblue, lime,
/// magenta, orange, purple, red, white, yellow), <color=#rgb>, <color=#rrggbb>, <color=#rrggbbaa>, quoted
/// values too; <b>, <i>, <size=N>, <size=+N>/<size=-N>, <size=N%>; <sprite="name" index=N> (also
/// <sprite=name index=N> and <sprite index=N> for the default sheet ""); <br> and '\n' line breaks.
/// Tags nest; a closing tag closes the innermost open tag of its kind. A malformed or unknown tag, or a
/// closing tag with nothing open, is kept as plain text. Adjacent runs with the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base);

/// The text with tags removed (sprites become nothing, breaks '\n'), as a reader would see it.
std::string StripRichText(std::string_view markup);

/// Named or hex colour ("red", "#ff0000", "#ff000080"); false when it is neither.
bool ParseColor(std::string_view text, glm::vec4& out);

}  // namespace engine
