#pragma once
// The game's font: a CJK font found through fontconfig, opened with SDL2_ttf at the sizes labels ask for,
// and a cache of rendered glyph runs so unchanged labels cost one texture copy per frame.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Fonts {
 public:
  /// The font at `pixelSize` (bold synthesised), or nullptr when no font could be found at all.
  static TTF_Font* Get(int pixelSize, bool bold);
  /// The font file in use ("" if none) and whether it covers Chinese.
  static const std::string& path();
  static bool hasChinese();
  /// Uses this font file instead of the fontconfig match (tests, packaged builds). Clears the caches.
  static void UseFile(const std::string& path, int faceIndex = 0);

  /// A white, anti-aliased rendering of `utf8` (tint it when drawing), cached by text, size and weight.
  /// nullptr for empty text or without a font. Entries unused for a while are dropped.
  static std::shared_ptr<const Texture> Run(std::string_view utf8, int pixelSize, bool bold);
  /// Size in pixels `utf8` takes at that size (no rendering).
  static glm::ivec2 Measure(std::string_view utf8, int pixelSize, bool bold);
  /// Line height (ascent + descent + gap) at that size.
  static int LineHeight(int pixelSize);

  /// Number of cached runs (the benchmark and tests watch the cache).
  static std::size_t cachedRuns();
  /// Closes every font and drops the run cache (tests).
  static void Shutdown();

  /// A font file fontconfig offered, and whether it covers Chinese.
  struct Candidate {
    std::string path;
    int index = 0;
    bool chinese = false;
  };
  /// Picks the game's font from what fontconfig matched for "WenQuanYi Micro Hei", for Chinese, and for any
  /// sans-serif font, in that order of preference. Without a Chinese font it says so in one warning and uses
  /// any font; with no font at all, one error. An empty path means no font.
  static Candidate Choose(const std::optional<Candidate>& family, const std::optional<Candidate>& chinese,
                          const std::optional<Candidate>& any);
};

}  // namespace engine
