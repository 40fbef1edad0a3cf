// The web build writes saves' numbers with ShortestChars (its libc++ has no floating-point std::to_chars): it
// must write what std::to_chars writes here, or a save would change when it moves between browser and desktop.
#include "engine/base/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

template <class F>
std::string Std(F value, std::chars_format format) {
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, result.ptr);
}

// Fixed where the save writer uses it: 0, and magnitudes from 1e-5 to below 1e16.
template <class F>
bool Plain(F value) {
  const F m = std::fabs(value);
  return m == F(0) || (m >= F(1e-5) && m < F(1e16));
}

template <class F>
void ExpectSame(F value) {
  if (!std::isfinite(value)) return;  // a double too large for a float; saves hold no infinities
  for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
    if (format == std::chars_format::fixed && !Plain(value)) continue;
    EXPECT_EQ(engine::ShortestChars(value, format), Std(value, format))
        << "value " << value << (format == std::chars_format::fixed ? " fixed" : " scientific");
  }
}

TEST(FloatChars, WritesWhatStdToCharsWritesForEdgeValues) {
  for (const double v : {0.0,
                         -0.0,
                         1.0,
                         -1.0,
                         0.1,
                         0.3,
                         100.0,
                         1234.5,
                         1e-5,
                         1.5e-5,
                         9.999e-6,
                         1e15,
                         9.999e15,
                         1e16,
                         1e20,
                         123456789012345678.0,
                         4503599627370497.0,
                         5e-324,
                         std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::min()}) {
    ExpectSame(v);
    ExpectSame(static_cast<float>(v));
  }
  ExpectSame(std::numeric_limits<float>::max());
  ExpectSame(std::numeric_limits<float>::denorm_min());
}

TEST(FloatChars, WritesWhatStdToCharsWritesOverManyMagnitudes) {
  std::mt19937_64 gen(32);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(gen) * std::pow(10.0, exponent(gen));
    ExpectSame(v);
    ExpectSame(static_cast<float>(v));
    if (HasFailure()) return;
  }
}

}  // namespace
