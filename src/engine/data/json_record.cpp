/*
 * Writes records as indented JSON text and parses JSON text into trees, and words the messages for
 * values that do not fit. TextWriter appends to one string, and the state of the innermost open
 * level decides where commas and line breaks go. On the way in, ParseInto checks size and nesting
 * before the library sees the text; ParseText hands its reason back, while Parse logs it. Unknown
 * keys are gathered as paths such as "a.b", and ReportUnknownKeys turns the chosen policy into a
 * go-ahead or a refusal.
 */
#include "engine/data/json_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <fmt/ranges.h>

#include "engine/base/float_chars.h"
#include "engine/base/log.h"

namespace engine::json::detail {

namespace {

constexpr std::string_view kIndent = "    ";

// Everyday magnitudes read best in plain decimals; only the extremes use an exponent.
template <class F>
std::string FormatShortest(F value) {
  // Ample for both formats because fixed is used only from 1e-5 up to 1e16, which is why result.ec
  // is not consulted. Fixed text for 1e300 would need 301 characters, so widening the plain range
  // means resizing this too.
  char buffer[128];
  const F magnitude = std::fabs(value);
  const bool plain = magnitude == F(0) || (magnitude >= F(1e-5) && magnitude < F(1e16));
  const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  (void)buffer;
  std::string text = ShortestChars(value, format);  // this libc++ has no floating-point std::to_chars
#else
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  std::string text(buffer, result.ptr);
#endif
  // Whole numbers keep a decimal so they read back as numbers with a fraction: 100.0, 1.0e+20.
  if (text.find('.') == std::string::npos) {
    // The ".0" goes before any exponent: "1e+20" becomes "1.0e+20", where appending it would give
    // "1e+20.0", which is not a number.
    const std::size_t exponent = text.find('e');
    text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  }
  return text;
}

// JSON has no infinity or NaN; the nearest number that JSON can hold keeps the save readable.
template <class F>
F Saveable(F value) {
  // NaN has no nearest number, so it becomes 0; an infinity becomes the largest finite value of F
  // with the same sign.
  if (std::isnan(value)) return F(0);
  if (std::isinf(value)) return value > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest();
  return value;
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view s) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests below. `s` must not be empty, as byte 0 is read at once.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong two-byte forms, so leaving them out here means the
  // overlong test below needs only lengths 3 and 4.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // Has to come before the loop, which reads `length` bytes without looking at the size again.
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
    // 0x20AC, the euro sign.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

void TextWriter::NewLine() {
  out_ += '\n';
  for (std::size_t i = 0; i < levels_.size(); ++i) out_ += kIndent;
}

void TextWriter::BeginValue() {
  // The value of a key stays on the key's line; Key has already placed the comma and line break
  // through its own BeginValue.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // Only the first entry of a level goes without a comma, so the flag is cleared as soon as
  // something is written.
  if (!level.empty) out_ += ',';
  level.empty = false;
  NewLine();
}

void TextWriter::Key(std::string_view name) {
  BeginValue();
  AppendQuoted(name);
  out_ += ": ";
  afterKey_ = true;
}

void TextWriter::BeginObject() {
  BeginValue();
  out_ += '{';
  // Pushed after BeginValue, so the separator before the brace is judged by the enclosing level
  // and not by this new, empty one.
  levels_.push_back({false, true});
}

void TextWriter::BeginArray() {
  BeginValue();
  out_ += '[';
  levels_.push_back({true, true});
}

void TextWriter::EndObject() {
  // Read before the pop discards it. The pop comes before NewLine so that the closing brace lines
  // up with the outer level, and an empty object stays "{}" on one line. Calling this with no open
  // level is undefined, since back() needs an element.
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) NewLine();
  out_ += '}';
}

void TextWriter::EndArray() {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) NewLine();
  out_ += ']';
}

void TextWriter::Bool(bool value) {
  BeginValue();
  out_ += value ? "true" : "false";
}

void TextWriter::Integer(std::int64_t value) {
  BeginValue();
  out_ += std::to_string(value);
}

void TextWriter::Unsigned(std::uint64_t value) {
  BeginValue();
  out_ += std::to_string(value);
}

void TextWriter::Float(float value) {
  BeginValue();
  out_ += FormatFloat(value);
}

void TextWriter::Double(double value) {
  BeginValue();
  out_ += FormatDouble(value);
}

void TextWriter::String(std::string_view value) {
  BeginValue();
  AppendQuoted(value);
}

void TextWriter::AppendQuoted(std::string_view value) {
  out_ += '"';
  while (!value.empty()) {
    const unsigned char c = static_cast<unsigned char>(value.front());
    const std::size_t length = Utf8SequenceLength(value);
    if (length == 0) {
      // A broken byte would make the whole file unreadable; keep the rest of the text.
      out_ += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid sequence starting at the next byte survives; a
      // cut-off E2 82 gives two replacement characters.
      value.remove_prefix(1);
      continue;
    }
    if (length > 1) {
      out_.append(value.substr(0, length));
    } else if (c == '"') {
      out_ += "\\\"";
    } else if (c == '\\') {
      out_ += "\\\\";
    } else if (c == '\n') {
      out_ += "\\n";
    } else if (c == '\r') {
      out_ += "\\r";
    } else if (c == '\t') {
      out_ += "\\t";
    } else if (c == '\b') {
      out_ += "\\b";
    } else if (c == '\f') {
      out_ += "\\f";
    } else if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_ += kHex[c >> 4];
      out_ += kHex[c & 0xF];
    } else {
      out_ += static_cast<char>(c);
    }
    value.remove_prefix(length);
  }
  out_ += '"';
}

std::string TextWriter::Finish() {
  // The text is moved out, so this is the last call on a writer, made once each opened level is
  // closed.
  out_ += '\n';
  return std::move(out_);
}

std::string FormatFloat(float value) { return FormatShortest(Saveable(value)); }
std::string FormatDouble(double value) { return FormatShortest(Saveable(value)); }

std::string Path::Text() const {
  // Recurses to the root first, so the parts come out from outermost to innermost. An index
  // attaches directly and a key takes a dot unless it is first, as in "items[2].name"; a negative
  // index marks a step that is not a list entry.
  std::string text = parent ? parent->Text() : std::string();
  if (index >= 0) {
    text += '[' + std::to_string(index) + ']';
  } else if (!key.empty()) {
    if (!text.empty()) text += '.';
    text += key;
  }
  return text;
}

std::string TypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    // Booleans and numbers are shown by value, while strings, lists and objects are named only by
    // kind, so a message never carries their contents.
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return value.dump();
    default: return "an unreadable value";
  }
}

Problem WrongType(const Path& path, std::string_view expected, const nlohmann::json& found) {
  return {path.Text(), fmt::format("should be {} but is {}", expected, TypeName(found))};
}

Problem OutOfRange(const Path& path, const nlohmann::json& found) {
  return {path.Text(), fmt::format("is out of range ({})", found.dump())};
}

Problem WrongLength(const Path& path, std::size_t count, ListSize size) {
  // The caller has already found the count unfit: whatever is not below the minimum is reported as
  // too many. The limit named is the smaller of the field's own maximum and kMaxListLength.
  const std::size_t most = std::min(size.max, kMaxListLength);
  if (count < size.min) return {path.Text(), fmt::format("has {} entries; it needs at least {}", count, size.min)};
  return {path.Text(), fmt::format("has {} entries; it takes at most {}", count, most)};
}

void FieldChecker::GatherUnknown() const {
  for (const auto& [key, value] : object.items()) {
    // Any key not in `names` counts as unknown, so `names` has to be complete before this runs.
    if (std::find(names.begin(), names.end(), key) != names.end()) continue;
    const Path here{&path, key};
    unknown->push_back(here.Text());
  }
}

void LogReadError(std::string_view sourceName, const Problem& problem) {
  // An empty path stands for the root, where there is no field to quote, so the message speaks of
  // the text as a whole.
  if (problem.path.empty())
    log::Error("Could not read {}: the text {}; nothing was loaded", sourceName, problem.what);
  else
    log::Error("Could not read {}: \"{}\" {}; nothing was loaded", sourceName, problem.path, problem.what);
}

}  // namespace engine::json::detail

namespace engine::json {

namespace {

// How deep lists and objects nest, read straight off the text (brackets inside strings do not count).
int NestingDepth(std::string_view text, int stopAbove) {
  // For [{"a":"]"}] the result is 2, as the bracket in the string is skipped. The scan stops once
  // the limit is passed, so a result above `stopAbove` means only "too deep". A stray closing
  // bracket can lower the count wrongly, but the parser refuses the text at that same bracket.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > stopAbove) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

template <class Json>
std::optional<std::string> ParseInto(std::string_view text, Json& out) {
  if (text.size() > kMaxTextBytes)
    return fmt::format("it is {} bytes long, more than any of the game's files ({})", text.size(), kMaxTextBytes);
  if (NestingDepth(text, kMaxNesting) > kMaxNesting)
    return fmt::format("lists and objects nest more than {} deep", kMaxNesting);
  try {
    // The tree is complete before it is assigned, so a throw leaves `out` as the caller had it.
    out = Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers no double holds (1e400) alike. Drop the library's "[json.exception.parse_error.101] "
    // prefix; the rest says where and why.
    std::string_view what = e.what();
    if (const auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string_view::npos)
      what.remove_prefix(end + 2);
    return fmt::format("not valid JSON ({})", what);
  }
  return std::nullopt;
}

}  // namespace

bool ReportUnknownKeys(std::string_view sourceName, const std::vector<std::string>& keys, UnknownKeys unknownKeys) {
  // True means the read may go on; only kRefuse with at least one key gives false. Warnings go out
  // one per key, while a refusal lists the keys in a single error.
  if (keys.empty() || unknownKeys == UnknownKeys::kIgnore) return true;
  if (unknownKeys == UnknownKeys::kWarn) {
    for (const std::string& key : keys)
      log::Warning("{}: unknown key \"{}\" is ignored (no field has that name; is it misspelt?)", sourceName, key);
    return true;
  }
  log::Error("Could not read {}: unknown key{} \"{}\"; nothing was loaded", sourceName, keys.size() > 1 ? "s" : "",
             fmt::join(keys, "\", \""));
  return false;
}

KeyedObject::KeyedObject(const nlohmann::json& object, std::string place) : object_(object), place_(std::move(place)) {}

const nlohmann::json* KeyedObject::Find(std::string_view key) {
  if (!object_.is_object()) return nullptr;
  // The key is noted even when the object lacks it, and once only however often it is asked for. A
  // null result means an absent key or a value that is not an object; a key holding JSON null
  // still gives a pointer.
  if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) asked_.emplace_back(key);
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

// Reports what no Find has asked for, so it must run after the last Find, or keys still to be read
// would be listed. With place "player", a leftover "hp" is reported as "player.hp".
void KeyedObject::GatherUnasked(std::vector<std::string>& out) const {
  if (!object_.is_object()) return;
  for (const auto& [key, value] : object_.items())
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end())
      out.push_back(place_.empty() ? key : place_ + "." + key);
}

// Logs nothing, unlike Parse: the reason is returned, and an empty optional means success. The
// ordered tree keeps keys in the order of the text.
std::optional<std::string> ParseText(std::string_view text, nlohmann::ordered_json& out) {
  return ParseInto(text, out);
}

bool Parse(std::string_view text, std::string_view sourceName, nlohmann::json& out) {
  if (const std::optional<std::string> why = ParseInto(text, out)) {
    log::Error("Could not read {}: {}; nothing was loaded", sourceName, *why);
    return false;
  }
  return true;
}

}  // namespace engine::json
