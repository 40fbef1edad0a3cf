/*
 * Draws a label through a chain of caches: the text is parsed into runs, the runs are laid out,
 * and a layout that stays the same is composed into textures. Each stage is redone only when its
 * inputs differ, and version counters tell the next stage that its input is new. Text set by key
 * is formatted again when the revision of Texts changes, checked whenever the text or its runs are
 * asked for.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"

namespace engine {

Text::Text() { raycastTarget = false; }

void Text::SetText(std::string text) {
  text_ = std::move(text);
  // Without a key FollowLanguage leaves the text alone; a key left over from before would
  // overwrite it at the next revision.
  key_.clear();
  args_.clear();
}

void Text::SetText(const UiText& what) {
  if (what.key.empty()) return SetText(what.text);
  key_ = what.key;
  args_ = what.args;
  // The old revision belongs to the former key; if it still matched, FollowLanguage would keep the
  // former text.
  textsRevision_ = 0;
  FollowLanguage();
}

void Text::FollowLanguage() const {
  if (key_.empty()) return;
  Texts& texts = Texts::Get();
  if (textsRevision_ == texts.revision()) return;
  text_ = texts.Format(key_, args_);
  textsRevision_ = texts.revision();
}

const std::string& Text::text() const {
  FollowLanguage();
  return text_;
}

const std::vector<TextRun>& Text::runs() const {
  FollowLanguage();
  TextStyle style;
  style.color = drawColor();
  style.bold = bold;
  style.size = fontSize;
  // The colour is part of the comparison because it is stored in each run, so a label that fades
  // is parsed again as it changes.
  const bool same = parsed_ && parsedText_ == text_ && parsedRich_ == richText && parsedStyle_.color == style.color &&
                    parsedStyle_.bold == style.bold && parsedStyle_.size == style.size;
  if (same) return runs_;
  if (richText) {
    runs_ = ParseRichText(text_, style);
  } else {
    // Plain labels: only line breaks mean anything.
    runs_.clear();
    std::size_t start = 0;
    // The comparison includes the end of the text, so a trailing line break is followed by one
    // last empty line that adds no run. "a\n\nb" becomes a, break, break, b.
    while (start <= text_.size()) {
      std::size_t nl = text_.find('\n', start);
      std::string line = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!line.empty()) {
        TextRun r;
        r.text = std::move(line);
        r.color = style.color;
        r.bold = style.bold;
        r.size = style.size;
        runs_.push_back(std::move(r));
      }
      if (nl == std::string::npos) break;
      TextRun br;
      br.kind = TextRun::Kind::LineBreak;
      br.size = style.size;
      runs_.push_back(br);
      start = nl + 1;
    }
  }
  parsedText_ = text_;
  parsedStyle_ = style;
  parsedRich_ = richText;
  parsed_ = true;
  ++runsVersion_;
  return runs_;
}

glm::vec2 Text::PreferredSize(float width) const {
  // Scale 1 measures in canvas units, and a width of 0 stands for no wrapping.
  const auto layout = UiPainter::LayoutText(runs(), 1.0f, wrap ? width : 0.0f, lineSpacing);
  return {layout.width, layout.height};
}

void Text::Draw(UiPainter& painter, glm::vec4 rect) {
  const std::vector<TextRun>& r = runs();
  if (r.empty()) return;
  const float width = wrap ? rect.z : 0.0f;
  if (layoutRunsVersion_ != runsVersion_ || layoutWidth_ != width || layoutScale_ != painter.scale() ||
      layoutSpacing_ != lineSpacing || layoutWrap_ != wrap) {
    layout_ = UiPainter::LayoutText(r, painter.scale(), width, lineSpacing);
    layoutRunsVersion_ = runsVersion_;
    layoutWidth_ = width;
    layoutScale_ = painter.scale();
    layoutSpacing_ = lineSpacing;
    layoutWrap_ = wrap;
    ++layoutVersion_;
  }
  UiPainter::TextOptions options;
  options.alignment = alignment;
  options.shadow = shadow;
  options.shadowColor = shadowColor;
  const Look look{layoutVersion_, alignment, shadow, shadowColor};
  // Composing waits until the same look is drawn twice in a row. A label that changes at every
  // draw, such as a running counter, therefore goes through DrawText and never pays for textures
  // it would use once.
  if (look != composedLook_ && look == lastLook_) {
    composedSize_ = UiPainter::ComposedTextSize(layout_, options, painter.scale());
    composedBands_.clear();
    composedLook_ = look;
  }
  lastLook_ = look;
  // composedSize_ may be empty even for a composed look; the label then keeps using DrawText.
  if (look == composedLook_ && composedSize_) {
    DrawComposed(painter, rect, options);
    return;
  }
  painter.DrawText(layout_, rect, options);
}

// Draws the text as textures of up to 256 rows each and composes only the bands in view, so a long
// scrolled text does not need one huge texture.
void Text::DrawComposed(UiPainter& painter, glm::vec4 rect, const UiPainter::TextOptions& options) {
  constexpr int kBandRows = 256;
  const glm::vec2 at = UiPainter::ComposedTextCorner(layout_, rect, alignment);
  const glm::ivec2 size = *composedSize_;
  // The rows that can be seen: those inside the clip (a scrolled window), or all of them.
  int first = 0, last = size.y;
  if (const glm::vec4* clip = painter.clip()) {
    // Clip and corner are both in screen pixels, so their difference is a row of the text. With
    // the corner at -600 and a clip from 100 to 400, rows 700 to 1000 are visible.
    first = std::max(first, static_cast<int>(std::floor(clip->y - at.y)));
    last = std::min(last, static_cast<int>(std::ceil(clip->y + clip->w - at.y)));
  }
  std::map<int, std::shared_ptr<Texture>> shown;
  // Rounds down to a band's start, so that bands keep the same keys while scrolling: rows 700 to
  // 1000 use the bands at 512 and 768. Text wholly outside the clip has first at or past last and
  // draws nothing.
  for (int top = first / kBandRows * kBandRows; top < last && first < last; top += kBandRows) {
    auto& band = shown[top];
    if (auto kept = composedBands_.find(top); kept != composedBands_.end()) band = kept->second;
    if (!band) band = UiPainter::ComposeText(layout_, options, painter.scale(), top, kBandRows);
    // A band that could not be composed is left out of this draw and tried again at the next one.
    if (!band) continue;
    painter.DrawTexture(
        *band, {},
        {at.x, at.y + static_cast<float>(top), static_cast<float>(band->width()), static_cast<float>(band->height())},
        glm::vec4(1.0f));
  }
  composedBands_ = std::move(shown);  // bands scrolled out of sight are let go
}

}  // namespace engine
