#include "engine/base/float_chars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace engine {

namespace {

// Places the decimal point in `digits` (no leading zeros; the value is 0.digits × 10^point) as `format` asks.
std::string Lay(bool negative, std::string digits, int point, std::chars_format format) {
  std::string out = negative ? "-" : "";
  if (digits.empty()) digits = "0", point = 1;
  if (format == std::chars_format::scientific) {
    const int exponent = digits == "0" ? 0 : point - 1;
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    const std::string e = std::to_string(std::abs(exponent));
    out += (e.size() < 2 ? "0" : "") + e;
    return out;
  }
  if (point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  if (static_cast<std::size_t>(point) >= digits.size())
    return out + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  return out + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

template <class F>
std::string Shortest(F value, std::chars_format format) {
  const std::string text = fmt::format("{}", value);  // the shortest digits, plain (12.5) or with an exponent (1e+20)
  const bool negative = text[0] == '-';
  const std::size_t e = std::min(text.find('e'), text.size());
  std::string digits;
  int point = 0;  // digits before the decimal point
  bool seenPoint = false;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] == '.') {
      seenPoint = true;
      continue;
    }
    digits += text[i];
    if (!seenPoint) ++point;
  }
  if (e < text.size()) point += std::atoi(text.c_str() + e + 1);
  const std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return Lay(negative, "", 0, format);
  digits.erase(0, lead);
  point -= static_cast<int>(lead);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // A whole number wider than its shortest digits is written in full, as its exact value (1e15f is
  // 999999986991104).
  if (format == std::chars_format::fixed && point > static_cast<int>(digits.size()))
    return (negative ? "-" : "") + std::to_string(static_cast<unsigned long long>(std::fabs(value)));
  return Lay(negative, digits, point, format);
}

}  // namespace

std::string ShortestChars(float value, std::chars_format format) { return Shortest(value, format); }
std::string ShortestChars(double value, std::chars_format format) { return Shortest(value, format); }

}  // namespace engine
