/*
 * Turns marked-up text into a flat list of runs, each carrying its complete style. Parser walks
 * the input once: text goes to Append, line ends to Break and tags to Tag, which changes the list
 * of open tags or adds a break or sprite run. After a tag opens or closes, the style is worked out
 * again from the base style and the tags still open, so tags may close in any order. What is not
 * understood as a tag stays in the text.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  glm::vec4 value;
};
// ParseColor lowercases its input before comparing, so the names here must be lowercase to be
// found.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 1, 0, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    {"lime", {0.75f, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters for bytes above 127, as in UTF-8 text: std::tolower is undefined for negative
  // values other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // Takes off one matching pair only. The length check keeps a lone quote character from counting
  // as both ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be a number that fits: "12a" and overflowing values give nullopt.
  // std::from_chars reads a leading minus but not a plus.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// One open tag: what it changes about the style.
struct Open {
  enum class Kind { Color, Bold, Italic, Size } kind;
  glm::vec4 color{1.0f};
  // Size change: absolute, relative (+/-) or percentage of the size in force when the tag opened.
  enum class SizeMode { Absolute, Relative, Percent } sizeMode = SizeMode::Absolute;
  float sizeValue = 0;
};

// Replays the tags in the order they opened, so a later colour wins and relative sizes build on
// earlier ones: base 20, then +4, then 50% gives 24 and then 12.
TextStyle Apply(const TextStyle& base, const std::vector<Open>& open) {
  TextStyle s = base;
  for (const Open& o : open) {
    switch (o.kind) {
      case Open::Kind::Color: s.color = o.color; break;
      case Open::Kind::Bold: s.bold = true; break;
      case Open::Kind::Italic: s.italic = true; break;
      case Open::Kind::Size:
        if (o.sizeMode == Open::SizeMode::Absolute)
          s.size = static_cast<int>(o.sizeValue);
        else if (o.sizeMode == Open::SizeMode::Relative)
          s.size += static_cast<int>(o.sizeValue);
        else
          s.size = static_cast<int>(static_cast<float>(s.size) * o.sizeValue / 100.0f + 0.5f);
        // Clamped after each size tag, not once at the end: base 20 with -30 gives 1, and a +5
        // inside it gives 6.
        s.size = std::clamp(s.size, 1, 512);
        break;
    }
  }
  return s;
}

class Parser {
 public:
  Parser(std::string_view markup, const TextStyle& base) : in_(markup), base_(base), style_(base) {}

  std::vector<TextRun> Run() {
    std::size_t i = 0;
    while (i < in_.size()) {
      char c = in_[i];
      if (c == '\n') {
        Break();
        ++i;
        continue;
      }
      if (c == '\r') {  // Windows line ends from data files
        ++i;
        continue;
      }
      if (c == '<') {
        // Looks for either bracket, so an opening bracket that meets another one before any
        // closing bracket is plain text, and the tag behind it is still recognised.
        std::size_t close = in_.find_first_of("<>", i + 1);
        if (close != std::string_view::npos && in_[close] == '>' && Tag(in_.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Input is taken byte by byte. Append joins bytes of the same style, so a multi-byte UTF-8
      // character comes out whole.
      Append(std::string_view(&in_[i], 1));
      ++i;
    }
    // Moves the result out, so a Parser is good for one Run.
    return std::move(out_);
  }

 private:
  // Handles one tag's inner text; false when it is not a tag we understand (it then shows as text).
  bool Tag(std::string_view body) {
    // A space right after the bracket marks ordinary text, such as a comparison.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return false;
    if (body.front() == '/') return CloseTag(Lower(Trim(body.substr(1))));
    // The separator stays in `rest`, because Value and SpriteTag look for the '=' themselves:
    // "size=20" splits into "size" and "=20".
    std::size_t cut = body.find_first_of("= ");
    std::string name = Lower(body.substr(0, cut));
    std::string_view rest = cut == std::string_view::npos ? std::string_view{} : body.substr(cut);
    if (name == "b" && Trim(rest).empty()) return Push({Open::Kind::Bold});
    if (name == "i" && Trim(rest).empty()) return Push({Open::Kind::Italic});
    if ((name == "br" || name == "br/") && (Trim(rest).empty() || Trim(rest) == "/")) {
      Break();
      return true;
    }
    if (name == "color") return ColorTag(rest);
    if (name == "size") return SizeTag(rest);
    if (name == "sprite") return SpriteTag(rest);
    return false;
  }

  static std::optional<std::string_view> Value(std::string_view rest) {
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    std::string_view v = Unquote(rest.substr(1));
    if (v.empty()) return std::nullopt;
    return v;
  }

  bool ColorTag(std::string_view rest) {
    auto v = Value(rest);
    glm::vec4 c;
    if (!v || !ParseColor(*v, c)) return false;
    Open o{Open::Kind::Color};
    o.color = c;
    return Push(o);
  }

  bool SizeTag(std::string_view rest) {
    auto v = Value(rest);
    if (!v) return false;
    std::string_view s = *v;
    Open o{Open::Kind::Size};
    if (s.ends_with('%')) {
      o.sizeMode = Open::SizeMode::Percent;
      s.remove_suffix(1);
    } else if (s.front() == '+' || s.front() == '-') {
      o.sizeMode = Open::SizeMode::Relative;
      // Only the plus is dropped, since ParseInt cannot read it. A minus stays and makes the
      // change negative, so "-4px" ends up as -4.
      if (s.front() == '+') s.remove_prefix(1);
    }
    if (s.ends_with("px")) s.remove_suffix(2);
    auto n = ParseInt(s);
    if (!n) return false;
    // Zero and negative values are refused for absolute sizes and percentages. A relative change
    // may be negative, as Apply keeps the resulting size at 1 or more.
    if (o.sizeMode != Open::SizeMode::Relative && *n <= 0) return false;
    o.sizeValue = static_cast<float>(*n);
    return Push(o);
  }

  // sprite="name" index=N | sprite=name index=N | sprite index=N | sprite=N
  bool SpriteTag(std::string_view rest) {
    std::string sheet;
    std::optional<int> index;
    rest = Trim(rest);
    if (!rest.empty() && rest.front() == '=') {
      rest = Trim(rest.substr(1));
      std::string_view v;
      if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        std::size_t end = rest.find(rest.front(), 1);
        if (end == std::string_view::npos) return false;
        v = rest.substr(1, end - 1);
        rest = rest.substr(end + 1);
      } else {
        std::size_t end = rest.find(' ');
        v = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
      }
      // A number counts as a frame only when nothing follows it: "sprite=3" is frame 3, while
      // "sprite=3 index=2" is frame 2 of a sheet named "3".
      if (auto n = ParseInt(v); n && Trim(rest).empty()) {
        index = n;  // <sprite=3>: a frame of the default sheet
      } else {
        if (v.empty()) return false;
        sheet = std::string(v);
      }
    }
    // Attributes: index=N (name="..." is accepted as the sheet too).
    rest = Trim(rest);
    // Each round takes one key and its value off the front. Nothing is added to out_ until all of
    // them have parsed, so a refused tag leaves no half-made run behind and can be shown as text.
    while (!rest.empty()) {
      std::size_t eq = rest.find('=');
      if (eq == std::string_view::npos) return false;
      std::string key = Lower(Trim(rest.substr(0, eq)));
      rest = Trim(rest.substr(eq + 1));
      std::string_view v;
      if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        std::size_t end = rest.find(rest.front(), 1);
        if (end == std::string_view::npos) return false;
        v = rest.substr(1, end - 1);
        rest = Trim(rest.substr(end + 1));
      } else {
        std::size_t end = rest.find(' ');
        v = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
      }
      // A tint is accepted and its value ignored; an unknown key refuses the whole tag.
      if (key == "index") {
        index = ParseInt(v);
        if (!index || *index < 0) return false;
      } else if (key == "name") {
        sheet = std::string(v);
      } else if (key != "tint") {
        return false;
      }
    }
    // A tag that gives only a sheet, or nothing at all, means frame 0.
    if (!index) index = 0;
    TextRun run;
    run.kind = TextRun::Kind::Sprite;
    run.spriteName = std::move(sheet);
    run.spriteIndex = *index;
    // The sprite takes the colour and size in force here, so surrounding colour and size tags
    // reach it too.
    run.color = style_.color;
    run.size = style_.size;
    out_.push_back(std::move(run));
    return true;
  }

  bool CloseTag(const std::string& name) {
    Open::Kind kind;
    if (name == "b")
      kind = Open::Kind::Bold;
    else if (name == "i")
      kind = Open::Kind::Italic;
    else if (name == "color")
      kind = Open::Kind::Color;
    else if (name == "size")
      kind = Open::Kind::Size;
    else
      return false;
    // Searches from the newest tag, so with two colours open the inner one closes first. Tags of
    // other kinds opened later stay open: after bold, then red, closing bold leaves the text red.
    for (std::size_t k = open_.size(); k-- > 0;) {
      if (open_[k].kind == kind) {
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k));
        style_ = Apply(base_, open_);
        return true;
      }
    }
    return false;  // nothing of that kind is open: show it as written
  }

  bool Push(const Open& o) {
    open_.push_back(o);
    style_ = Apply(base_, open_);
    return true;
  }

  void Break() {
    TextRun run;
    run.kind = TextRun::Kind::LineBreak;
    run.size = style_.size;
    run.color = style_.color;
    out_.push_back(std::move(run));
  }

  void Append(std::string_view text) {
    if (!out_.empty()) {
      TextRun& last = out_.back();
      // A run is extended only while every style field matches. Breaks and sprites have another
      // kind, so text after them starts a new run.
      if (last.kind == TextRun::Kind::Text && last.color == style_.color && last.bold == style_.bold &&
          last.italic == style_.italic && last.size == style_.size) {
        last.text.append(text);
        return;
      }
    }
    TextRun run;
    run.text = std::string(text);
    run.color = style_.color;
    run.bold = style_.bold;
    run.italic = style_.italic;
    run.size = style_.size;
    out_.push_back(std::move(run));
  }

  std::string_view in_;
  TextStyle base_;
  // Kept equal to Apply(base_, open_): Push and CloseTag must refresh it whenever they change
  // open_.
  TextStyle style_;
  std::vector<Open> open_;
  std::vector<TextRun> out_;
};

}  // namespace

// `out` is written only on success, so a caller's value survives a colour that cannot be read.
bool ParseColor(std::string_view text, glm::vec4& out) {
  text = Unquote(text);
  if (text.empty()) return false;
  if (text.front() == '#') {
    std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex)
      if (HexDigit(c) < 0) return false;
    // Alpha stays 1 unless a fourth digit or a fourth pair gives it.
    float ch[4] = {1, 1, 1, 1};
    if (hex.size() <= 4) {
      // Times 17 doubles the digit: 8 becomes 136, the same as the pair 88, and f becomes 255.
      for (std::size_t k = 0; k < hex.size(); ++k) ch[k] = static_cast<float>(HexDigit(hex[k]) * 17) / 255.0f;
    } else {
      // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.5 after the division.
      for (std::size_t k = 0; k < hex.size() / 2; ++k)
        ch[k] = static_cast<float>(HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1])) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  std::string lower = Lower(text);
  for (const NamedColor& n : kNamedColors) {
    if (n.name == lower) {
      out = n.value;
      return true;
    }
  }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) {
  return Parser(markup, base).Run();
}

// Uses the same parser as drawing, so text that merely looks like a tag survives here too. Sprites
// leave nothing behind, and the default style has no influence because only text and breaks are
// read.
std::string StripRichText(std::string_view markup) {
  std::string out;
  for (const TextRun& r : ParseRichText(markup, TextStyle{})) {
    if (r.kind == TextRun::Kind::Text)
      out += r.text;
    else if (r.kind == TextRun::Kind::LineBreak)
      out += '\n';
  }
  return out;
}

}  // namespace engine
