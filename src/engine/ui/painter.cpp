#include "engine/ui/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <string_view>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/tint_cache.h"
#include "engine/ui/font.h"

namespace engine {
namespace {

constexpr std::size_t kMaskCacheSize = 160;
// Narrower opaque cores are blended with the rest of the mask: splitting them saves less than the copies cost.
constexpr int kLeastCore = 32;

// Clamped first, so the cast cannot overflow; 0.5 becomes 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Coverage (0..1) of a rounded box of half size `half` and corner radius `r` at offset `p` from its centre.
float Coverage(glm::vec2 p, glm::vec2 half, float r) {
  // Signed distance to the rounded box, negative inside, turned into a one pixel wide soft edge.
  // With half 10, r 4 and p (9.5, 0), q is (3.5, -6) and d is 3.5 - 4 = -0.5, so coverage is 1. At
  // p.x = 10.5 d is 0.5 and coverage is 0.
  glm::vec2 q = glm::abs(p) - (half - glm::vec2(r));
  float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// White masks with anti-aliased edges, tinted at draw time: the fill of a rounded box and its border ring.
// A mask and the columns [coreBegin, coreEnd) where it is fully opaque from top to bottom (none: equal).
struct MaskImage {
  std::shared_ptr<const Texture> texture;
  int coreBegin = 0, coreEnd = 0;
};
struct Masks {
  struct Entry {
    std::string key;
    MaskImage mask;
  };
  std::list<Entry> lru;
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
};
Masks& masks() {
  static Masks m;
  return m;
}

MaskImage Mask(int w, int h, float radius, float border, bool ring) {
  radius = std::min(radius, 0.5f * static_cast<float>(std::min(w, h)));
  std::string key = std::to_string(w) + "x" + std::to_string(h) + "r" + std::to_string(static_cast<int>(radius * 4)) +
                    "b" + std::to_string(static_cast<int>(border * 4)) + (ring ? "ring" : "fill");
  Masks& m = masks();
  if (auto it = m.index.find(key); it != m.index.end()) {
    m.lru.splice(m.lru.end(), m.lru, it->second);
    return it->second->mask;
  }
  Bitmap image(w, h);
  const glm::vec2 half(0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y);
      float a = Coverage(p, half, radius);
      if (ring || border > 0) {
        float inner = Coverage(p, half - glm::vec2(border), std::max(0.0f, radius - border));
        a = ring ? a - inner : inner;
      }
      if (a > 0) image.Set(x, y, Rgba(255, 255, 255, ToByte(a)));
    }
  }
  MaskImage mask;
  // A rounded box is opaque in whole columns between its corners only; a ring is not.
  for (int x = 0; x < w && !ring; ++x) {
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) opaque = image.At(x, y).a == 255;
    if (!opaque) {
      if (mask.coreEnd > mask.coreBegin) break;
      mask.coreBegin = mask.coreEnd = x + 1;
    } else {
      mask.coreEnd = x + 1;
    }
  }
  if (mask.coreEnd <= mask.coreBegin) mask.coreBegin = mask.coreEnd = 0;
  mask.texture = std::shared_ptr<const Texture>(Texture::Create(std::move(image)));
  m.lru.push_back({key, mask});
  m.index[key] = std::prev(m.lru.end());
  while (m.lru.size() > kMaskCacheSize) {
    m.index.erase(m.lru.front().key);
    m.lru.pop_front();
  }
  return mask;
}

// Labels and panels that look the same frame after frame are copied with their colour baked in.
TextureTints& tints() {
  static TextureTints t;
  return t;
}

Rgba ToRgba(glm::vec4 c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Code points: the UTF-8 byte length of the sequence starting with `lead`.
std::size_t Utf8Length(unsigned char lead) {
  // The high bits of the first byte give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray
  // continuation byte counts as 1, so a scan moves forward even through broken text.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Punctuation that may not start a line (closing marks: a comma or full stop stays with the character before it)
// and punctuation that may not end one (opening brackets and quotes stay with what follows).
bool ClosingMark(const std::string& token) {
  static const std::string_view marks[] = {"，", "。", "、", "；", "：", "！", "？", "）", "」",
                                           "』", "】", "》", "〉", "”",  "’",  "…",  "～", "·"};
  return std::find(std::begin(marks), std::end(marks), token) != std::end(marks);
}
bool OpeningMark(const std::string& token) {
  static const std::string_view marks[] = {"（", "「", "『", "【", "《", "〈", "“", "‘"};
  return std::find(std::begin(marks), std::end(marks), token) != std::end(marks);
}

// Joins each closing mark to the token before it and each opening mark to the token after it (never across a
// space), so a line never starts with "，" nor ends with "（".
std::vector<std::string> KeepPunctuationWithItsText(std::vector<std::string> tokens) {
  std::vector<std::string> out;
  bool afterOpening = false;
  for (std::string& t : tokens) {
    // Worked out before `t` is moved from below.
    const bool opening = OpeningMark(t);
    // "（", "中", "，" become the single token "（中，": the second joins because it follows an opening
    // mark, the third because it is a closing one.
    if (t != " " && !out.empty() && out.back() != " " && (afterOpening || ClosingMark(t)))
      out.back() += t;
    else
      out.push_back(std::move(t));
    afterOpening = opening;
  }
  return out;
}

// Wrapping tokens: a space, a word of non-space Latin text, or one wide (CJK) character with the punctuation that
// must stay beside it.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A sequence cut off at the end of the text is limited to the bytes that are left.
    const std::size_t len = std::min(Utf8Length(lead), text.size() - i);
    if (lead == ' ') {
      out.emplace_back(" ");
    } else if (len >= 3) {
      out.emplace_back(text.substr(i, len));
    } else {
      // Collects one- and two-byte characters up to a space or a wide character, so accented
      // letters stay in their word. "Hi 中文" gives "Hi", " ", "中", "文".
      std::size_t j = i;
      while (j < text.size()) {
        const auto c = static_cast<unsigned char>(text[j]);
        if (c == ' ' || Utf8Length(c) >= 3) break;
        j += std::min(Utf8Length(c), text.size() - j);
      }
      out.emplace_back(text.substr(i, j - i));
      i = j;
      continue;
    }
    i += len;
  }
  return KeepPunctuationWithItsText(std::move(out));
}

}  // namespace

void UiPainter::FillRect(glm::vec4 rect, glm::vec4 color) {
  if (color.a <= 0 || rect.z <= 0 || rect.w <= 0) return;
  // An opaque colour covers what is under it whatever the blend: filled without one, it is a plain fill (a
  // blend costs the software renderer several times as much a pixel).
  const Rgba c = ToRgba(color);
  const SDL_FRect r{rect.x, rect.y, rect.z, rect.w};
  out_.Fill(&r, c, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void UiPainter::Panel(glm::vec4 rect, float radiusPx, glm::vec4 fill, float borderPx, glm::vec4 border) {
  const int w = static_cast<int>(std::lround(rect.z)), h = static_cast<int>(std::lround(rect.w));
  if (w <= 0 || h <= 0) return;
  const glm::vec4 snapped(std::round(rect.x), std::round(rect.y), static_cast<float>(w), static_cast<float>(h));
  const bool hasBorder = borderPx > 0 && border.a > 0;
  if (radiusPx < 0.5f && !hasBorder) {
    FillRect(snapped, fill);
    return;
  }
  if (fill.a > 0) {
    const MaskImage m = Mask(w, h, radiusPx, hasBorder ? borderPx : 0, false);
    if (ToByte(fill.a) == 255 && m.coreEnd - m.coreBegin >= kLeastCore) {
      // An opaque fill covers the mask's opaque columns as a plain rectangle would, the same pixels at a
      // fraction of a blend's cost (the backdrops' wide hills and glows); only the rounded ends are blended.
      const float x = snapped.x, y = snapped.y, fh = static_cast<float>(h);
      const int b = m.coreBegin, e = m.coreEnd;
      if (b > 0) DrawTexture(*m.texture, {0, 0, b, h}, {x, y, static_cast<float>(b), fh}, fill);
      FillRect({x + static_cast<float>(b), y, static_cast<float>(e - b), fh}, fill);
      if (e < w)
        DrawTexture(*m.texture, {e, 0, w - e, h}, {x + static_cast<float>(e), y, static_cast<float>(w - e), fh}, fill);
    } else {
      DrawTexture(*m.texture, {}, snapped, fill);
    }
  }
  if (hasBorder) {
    const auto m = Mask(w, h, radiusPx, borderPx, true).texture;
    // The ring is empty inside: copy only its four edge bands, which keeps big framed panels cheap.
    const int band = static_cast<int>(std::ceil(std::max(radiusPx, borderPx))) + 1;
    if (w <= 2 * band || h <= 2 * band) {
      DrawTexture(*m, {}, snapped, border);
    } else {
      const float x = snapped.x, y = snapped.y, b = static_cast<float>(band);
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      DrawTexture(*m, {0, 0, w, band}, {x, y, fw, b}, border);
      DrawTexture(*m, {0, h - band, w, band}, {x, y + fh - b, fw, b}, border);
      DrawTexture(*m, {0, band, band, h - 2 * band}, {x, y + b, b, fh - 2 * b}, border);
      DrawTexture(*m, {w - band, band, band, h - 2 * band}, {x + fw - b, y + b, b, fh - 2 * b}, border);
    }
  }
}

void UiPainter::Circle(glm::vec2 center, float radiusPx, glm::vec4 fill, float borderPx, glm::vec4 border) {
  // The diameter is rounded, then halved again: radius 10.3 gives d = 21 and a corner radius of
  // 10.5, which makes the square panel a circle.
  const float d = std::round(2.0f * radiusPx);
  Panel({center.x - d * 0.5f, center.y - d * 0.5f, d, d}, d * 0.5f, fill, borderPx, border);
}

void UiPainter::Picture::Copy(const Texture& texture, int x, int y, glm::vec4 tint) {
  // As SDL modulates and blends a texture: each channel times the tint, then source over.
  const Bitmap& m = texture.image();
  const Rgba t(ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a));
  for (int yy = 0; yy < m.height(); ++yy)
    for (int xx = 0; xx < m.width(); ++xx) {
      const Rgba p = m.At(xx, yy);
      // A fully transparent pixel adds nothing to the picture.
      if (p.a == 0) continue;
      image_.Blend(x + xx, y + yy,
                   Rgba(static_cast<Uint8>(p.r * t.r / 255), static_cast<Uint8>(p.g * t.g / 255),
                        static_cast<Uint8>(p.b * t.b / 255), static_cast<Uint8>(p.a * t.a / 255)));
    }
}

void UiPainter::Picture::Panel(glm::vec4 rect, float radiusPx, glm::vec4 fill) {
  const int w = static_cast<int>(std::lround(rect.z)), h = static_cast<int>(std::lround(rect.w));
  if (w <= 0 || h <= 0 || fill.a <= 0) return;
  Copy(*Mask(w, h, radiusPx, 0, false).texture, static_cast<int>(std::round(rect.x)),
       static_cast<int>(std::round(rect.y)), fill);
}

void UiPainter::Picture::Circle(glm::vec2 center, float radiusPx, glm::vec4 fill, float borderPx, glm::vec4 border) {
  // The same masks and the same pixel snapping as the painter's Circle.
  const float d = std::round(2.0f * radiusPx);
  const int size = static_cast<int>(d);
  if (size <= 0) return;
  const int x = static_cast<int>(std::round(center.x - d * 0.5f)),
            y = static_cast<int>(std::round(center.y - d * 0.5f));
  const float radius = d * 0.5f;
  const bool hasBorder = borderPx > 0 && border.a > 0;
  if (fill.a > 0) Copy(*Mask(size, size, radius, hasBorder ? borderPx : 0, false).texture, x, y, fill);
  if (hasBorder) Copy(*Mask(size, size, radius, borderPx, true).texture, x, y, border);
}

void UiPainter::DrawTexture(const engine::Texture& texture, PixelRect src, glm::vec4 rect, glm::vec4 tint) {
  const Rgba t = ToRgba(tint);
  if (t.a > 0 && t != Rgba{255, 255, 255, 255})
    if (const Texture* baked = tints().Baked(texture, t)) {
      CopyTexture(*baked, src, rect, glm::vec4(1.0f));
      return;
    }
  CopyTexture(texture, src, rect, tint);
}

void UiPainter::CopyTexture(const engine::Texture& texture, PixelRect src, glm::vec4 rect, glm::vec4 tint) {
  if (texture.image().empty() || rect.z <= 0 || rect.w <= 0 || tint.a <= 0) return;
  const SDL_FRect dst{rect.x, rect.y, rect.z, rect.w};
  const SDL_Rect s{src.x, src.y, src.w, src.h};
  out_.Copy(texture, src.w > 0 && src.h > 0 ? &s : nullptr, &dst, {ToRgba(tint), SDL_BLENDMODE_BLEND});
}

void UiPainter::SpriteImage(const Sprite* sprite, glm::vec4 rect, glm::vec4 tint) {
  if (sprite && sprite->texture) {
    DrawTexture(*sprite->texture, sprite->rect, rect, tint);
    return;
  }
  // A missing picture shows as a framed grey box, so it is noticed rather than silently skipped.
  Panel(rect, std::min(rect.z, rect.w) * 0.2f, {0.5f, 0.5f, 0.55f, 0.5f * tint.a}, std::max(1.0f, scale_),
        {0.85f, 0.85f, 0.9f, 0.8f * tint.a});
}

// Fills lines from left to right. Each run is cut into tokens that are gathered in `piece` while
// they fit; a finished piece becomes one item, so neighbouring words of one style are drawn as a
// single texture. Item positions are relative to their line, and alignment is left to the drawing
// step.
UiPainter::TextLayout UiPainter::LayoutText(const std::vector<TextRun>& runs, float scale, float maxWidthPx,
                                            float lineSpacing) {
  TextLayout layout;
  layout.lineSpacing = lineSpacing;
  // There is at least one line from here on, so lines.back() is valid throughout.
  layout.lines.emplace_back();
  // The lower limit of 4 is the one Fonts::Get applies.
  auto px = [&](int size) { return std::max(4, static_cast<int>(std::lround(static_cast<float>(size) * scale))); };
  auto newLine = [&](int pixelSize) {
    TextLayout::Line& l = layout.lines.back();
    if (l.items.empty()) {  // an empty line still takes the height of its font
      l.height = static_cast<float>(Fonts::LineHeight(pixelSize));
      l.ascent = l.height * 0.8f;
    }
    layout.lines.emplace_back();
  };
  auto place = [&](TextLayout::Item item) {
    TextLayout::Line& l = layout.lines.back();
    // The item starts where the line ends so far. The line keeps its largest height and ascent, so
    // text of different sizes can share a baseline.
    item.x = l.width;
    l.width += item.width;
    l.height = std::max(l.height, item.height);
    l.ascent = std::max(l.ascent, item.ascent);
    l.items.push_back(std::move(item));
  };
  // A width limit of zero or less means no wrapping. The half pixel of slack keeps a fractional
  // limit from breaking text that just fits.
  auto fits = [&](float w) { return maxWidthPx <= 0 || layout.lines.back().width + w <= maxWidthPx + 0.5f; };

  for (const TextRun& run : runs) {
    const int size = px(run.size);
    if (run.kind == TextRun::Kind::LineBreak) {
      newLine(size);
      continue;
    }
    const float lineHeight = static_cast<float>(Fonts::LineHeight(size));
    if (run.kind == TextRun::Kind::Sprite) {
      TextLayout::Item item;
      item.kind = TextRun::Kind::Sprite;
      item.pixelSize = size;
      item.spriteName = run.spriteName;
      // The name "icons" with index 3 looks up "icons_3"; without a name the key is just "3".
      item.sprite =
          SpriteLibrary::Find(run.spriteName.empty() ? std::to_string(run.spriteIndex)
                                                     : run.spriteName + "_" + std::to_string(run.spriteIndex));
      item.height = lineHeight;
      item.ascent = lineHeight * 0.8f;
      // A sprite that is missing or has no height takes a square space.
      const float aspect = item.sprite && item.sprite->rect.h > 0
                               ? static_cast<float>(item.sprite->rect.w) / static_cast<float>(item.sprite->rect.h)
                               : 1.0f;
      item.width = std::round(lineHeight * 0.95f * aspect);
      // A sprite wider than the limit still goes on an empty line, since breaking again would only
      // leave a blank line above it.
      if (!fits(item.width) && !layout.lines.back().items.empty()) newLine(size);
      place(std::move(item));
      continue;
    }
    TTF_Font* font = Fonts::Get(size, run.bold);
    const float ascent = font ? static_cast<float>(TTF_FontAscent(font)) : lineHeight * 0.8f;
    // Greedy fill: extend the current piece token by token while it fits on the line.
    TextLayout::Item piece;
    auto flush = [&] {
      // An empty piece must not become an item, because newLine and the wrapping checks take a
      // line without items as empty.
      if (piece.text.empty()) return;
      place(std::move(piece));
      piece = {};
    };
    auto start = [&] {
      piece = {};
      piece.text.clear();
      piece.pixelSize = size;
      piece.bold = run.bold;
      piece.color = run.color;
      piece.height = lineHeight;
      piece.ascent = ascent;
    };
    start();
    if (maxWidthPx <= 0) {  // no wrapping: the run is one piece, measured once
      piece.text = run.text;
      piece.width = static_cast<float>(Fonts::Measure(run.text, size, run.bold).x);
      flush();
      continue;
    }
    for (const std::string& token : Tokens(run.text)) {
      std::string candidate = piece.text + token;
      // The joined text is measured rather than the token widths added up, because kerning can
      // make the two differ and the piece is later rendered as one string.
      const float w = static_cast<float>(Fonts::Measure(candidate, size, run.bold).x);
      // The first token on an empty line is accepted even when it is too wide. Tokens are not
      // split, so a very long word runs past the limit.
      if (fits(w) || (piece.text.empty() && layout.lines.back().items.empty())) {
        piece.text = std::move(candidate);
        piece.width = w;
        continue;
      }
      // The spaces where the line breaks do not count towards its width (centred lines stay centred).
      while (!piece.text.empty() && piece.text.back() == ' ') piece.text.pop_back();
      // Measured again without the trailing spaces. If nothing is left, flush adds no item and
      // only the line breaks.
      piece.width = static_cast<float>(Fonts::Measure(piece.text, size, run.bold).x);
      flush();
      newLine(size);
      start();
      if (token == " ") continue;  // a wrapped line does not start with the space it broke at
      // The token opens the new line without a width check; if it is too wide, the next token
      // fails to fit and breaks again.
      piece.text = token;
      piece.width = static_cast<float>(Fonts::Measure(token, size, run.bold).x);
    }
    flush();
  }
  if (layout.lines.back().items.empty() && layout.lines.size() > 1) {
    // A trailing break still counts as a line of the last size.
    TextLayout::Line& l = layout.lines.back();
    l.height = layout.lines[layout.lines.size() - 2].height;
    l.ascent = l.height * 0.8f;
  }
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    TextLayout::Line& l = layout.lines[i];
    layout.width = std::max(layout.width, l.width);
    // Spacing applies between lines but not below the last one: two lines of height 20 at spacing
    // 1.5 give 30 + 20 = 50.
    layout.height += i + 1 < layout.lines.size() ? l.height * lineSpacing : l.height;
  }
  return layout;
}

void UiPainter::DrawText(const TextLayout& layout, glm::vec4 rect, const TextOptions& options) {
  const int a = static_cast<int>(options.alignment);
  const int column = a % 3, row = a / 3;
  float y = rect.y;
  if (row == 1) y += (rect.w - layout.height) * 0.5f;
  if (row == 2) y += rect.w - layout.height;
  const float shadowOffset = std::max(1.0f, std::round(1.5f * scale_));
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLayout::Line& line = layout.lines[i];
    float x = rect.x;
    if (column == 1) x += (rect.z - line.width) * 0.5f;
    if (column == 2) x += rect.z - line.width;
    x = std::round(x);
    const float baseline = std::round(y + line.ascent);
    // Lines well outside the clip are not even made into pictures (a long scrolled text).
    if (const glm::vec4* c = clip();
        c && (baseline - line.ascent - line.height > c->y + c->w || baseline + line.height + shadowOffset < c->y)) {
      y += line.height * layout.lineSpacing;
      continue;
    }
    for (const TextLayout::Item& item : line.items) {
      if (item.kind == TextRun::Kind::Sprite) {
        const glm::vec4 box(x + item.x, baseline - item.ascent + item.height * 0.025f, item.width, item.height * 0.95f);
        SpriteImage(item.sprite.get(), box, {1, 1, 1, options.alphaScale});
        continue;
      }
      auto run = Fonts::Run(item.text, item.pixelSize, item.bold);
      if (!run) continue;
      const glm::vec4 box(x + item.x, baseline - item.ascent, static_cast<float>(run->width()),
                          static_cast<float>(run->height()));
      glm::vec4 color = item.color;
      color.a *= options.alphaScale;
      if (options.shadow && options.shadowColor.a > 0) {
        glm::vec4 sc = options.shadowColor;
        sc.a *= color.a;
        DrawTexture(*run, {}, box + glm::vec4(shadowOffset, shadowOffset, 0, 0), sc);
      }
      DrawTexture(*run, {}, box, color);
    }
    y += line.height * layout.lineSpacing;
  }
}

namespace {
// Where each run of a composed layout goes: the same placement as DrawText, inside a rectangle as wide as the
// layout. False for layouts with inline sprites.
struct Composition {
  struct Placed {
    std::shared_ptr<const Texture> run;
    int x, y;
    glm::vec4 color;
  };
  std::vector<Placed> placed;
  int w = 0, h = 0, shadowOffset = 0;
  bool shadow = false;
};
bool Compose(const UiPainter::TextLayout& layout, const UiPainter::TextOptions& options, float scale,
             Composition& out) {
  const int column = static_cast<int>(options.alignment) % 3;
  out.shadowOffset = static_cast<int>(std::max(1.0f, std::round(1.5f * scale)));
  out.shadow = options.shadow && options.shadowColor.a > 0;
  float y = 0;
  for (const UiPainter::TextLayout::Line& line : layout.lines) {
    float x = 0;
    if (column == 1) x = (layout.width - line.width) * 0.5f;
    if (column == 2) x = layout.width - line.width;
    x = std::round(x);
    const float baseline = std::round(y + line.ascent);
    for (const UiPainter::TextLayout::Item& item : line.items) {
      if (item.kind == TextRun::Kind::Sprite) return false;
      auto run = Fonts::Run(item.text, item.pixelSize, item.bold);
      if (!run) continue;
      glm::vec4 color = item.color;
      color.a *= options.alphaScale;
      const int px = static_cast<int>(x + item.x), py = static_cast<int>(baseline - item.ascent);
      out.placed.push_back({run, px, py, color});
      const int extra = out.shadow ? out.shadowOffset : 0;
      out.w = std::max(out.w, px + run->width() + extra);
      out.h = std::max(out.h, py + run->height() + extra);
    }
    y += line.height * layout.lineSpacing;
  }
  return true;
}
}  // namespace

std::optional<glm::ivec2> UiPainter::ComposedTextSize(const TextLayout& layout, const TextOptions& options,
                                                      float scale) {
  Composition c;
  if (!Compose(layout, options, scale, c) || c.w <= 0 || c.h <= 0) return std::nullopt;
  return glm::ivec2(c.w, c.h);
}

std::shared_ptr<Texture> UiPainter::ComposeText(const TextLayout& layout, const TextOptions& options, float scale,
                                                int top, int rows) {
  Composition c;
  if (!Compose(layout, options, scale, c) || c.w <= 0 || c.h <= 0) return nullptr;
  top = std::max(top, 0);
  rows = std::min(rows, c.h - top);
  if (rows <= 0) return nullptr;
  // The window of the whole picture: every run blended in as it would be, shifted up by `top`.
  Picture picture(c.w, rows);
  for (const Composition::Placed& p : c.placed) {
    const int extra = c.shadow ? c.shadowOffset : 0;
    if (p.y - top >= rows || p.y - top + p.run->height() + extra <= 0) continue;
    if (c.shadow) {
      glm::vec4 sc = options.shadowColor;
      sc.a *= p.color.a;
      picture.Copy(*p.run, p.x + c.shadowOffset, p.y - top + c.shadowOffset, sc);
    }
    picture.Copy(*p.run, p.x, p.y - top, p.color);
  }
  return Texture::Create(std::move(picture.image()));
}

glm::vec2 UiPainter::ComposedTextCorner(const TextLayout& layout, glm::vec4 rect, TextAlign alignment) {
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;
  glm::vec2 at(rect.x, rect.y);
  // Only the block as a whole is placed here, using the layout's width and height; ComposeText has
  // already aligned the lines within it.
  if (row == 1) at.y += (rect.w - layout.height) * 0.5f;
  if (row == 2) at.y += rect.w - layout.height;
  if (column == 1) at.x += (rect.z - layout.width) * 0.5f;
  if (column == 2) at.x += rect.z - layout.width;
  return glm::round(at);
}

void UiPainter::PushClip(glm::vec4 rect) {
  if (!clips_.empty()) {
    const glm::vec4 o = clips_.back();
    const float x0 = std::max(rect.x, o.x), y0 = std::max(rect.y, o.y);
    const float x1 = std::min(rect.x + rect.z, o.x + o.z), y1 = std::min(rect.y + rect.w, o.y + o.w);
    rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(rect);
  SetClip();
}

void UiPainter::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  SetClip();
}

void UiPainter::SetClip() {
  if (clips_.empty()) {
    out_.SetClip(nullptr);
    return;
  }
  const glm::vec4 c = clips_.back();
  const SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                   static_cast<int>(std::ceil(c.z)), static_cast<int>(std::ceil(c.w))};
  out_.SetClip(&r);
}

}  // namespace engine
