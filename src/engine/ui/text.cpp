#include "engine/ui/text.h"

#include "engine/ui/painter.h"

namespace engine {

Text::Text() { raycastTarget = false; }

void Text::SetText(std::string text) {
  text_ = std::move(text);
  key_.clear();
  args_.clear();
}

void Text::SetText(const UiText& what) {
  if (what.key.empty()) return SetText(what.text);
  key_ = what.key;
  args_ = what.args;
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
  const bool same = parsed_ && parsedText_ == text_ && parsedRich_ == richText && parsedStyle_.color == style.color &&
                    parsedStyle_.bold == style.bold && parsedStyle_.size == style.size;
  if (same) return runs_;
  if (richText) {
    runs_ = ParseRichText(text_, style);
  } else {
    // Plain labels: only line breaks mean anything.
    runs_.clear();
    std::size_t start = 0;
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
  if (look != composedLook_ && look == lastLook_) {
    composed_ = UiPainter::ComposeText(layout_, options, painter.scale());
    composedLook_ = look;
  }
  lastLook_ = look;
  if (look == composedLook_ && composed_) {
    const glm::vec2 at = UiPainter::ComposedTextCorner(layout_, rect, alignment);
    painter.DrawTexture(*composed_, {},
                        {at.x, at.y, static_cast<float>(composed_->width()), static_cast<float>(composed_->height())},
                        glm::vec4(1.0f));
    return;
  }
  painter.DrawText(layout_, rect, options);
}

}  // namespace engine
