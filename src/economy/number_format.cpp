#include "economy/number_format.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

namespace economy {

std::string General(float value) {
  if (value == 0.0f || std::isnan(value)) return std::isnan(value) ? "NaN" : "0";
  char text[48];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

std::string Fixed(float value, int decimals) {
  const double scale = decimals == 2 ? 100.0 : 10.0;
  // Rounded on the value as written in decimal, so 2.25 shows 2.3 and not 2.2 from its binary neighbour.
  const double shown = std::round(std::stod(fmt::format("{}", value)) * scale) / scale;
  const std::string text = fmt::format("{:.{}f}", shown == 0.0 ? 0.0 : shown, decimals);
  return text;
}

}  // namespace economy
