#pragma once
// Shortest round-trip text of a float or double, as std::to_chars(first, last, value, format) writes it, for the
// standard libraries that lack the floating-point std::to_chars (Debian's Emscripten: libc++ 14). The digits come
// from fmt's shortest form; only where the decimal point goes and how the exponent is written are done here.
#include <charconv>
#include <string>

namespace engine {

/// What std::to_chars(value, format) writes: scientific for any finite value; fixed for 0 and magnitudes from 1e-5
/// to below 1e16 (those the save writer writes plainly).
std::string ShortestChars(float value, std::chars_format format);
std::string ShortestChars(double value, std::chars_format format);

}  // namespace engine
