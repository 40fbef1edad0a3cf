#pragma once
// How the economy's labels and bubbles write numbers: the general form without trailing zeros ("3", "2.5") and
// the fixed forms "#0.0" and "#0.00".
#include <string>

namespace economy {

/// General form: up to seven significant digits, no trailing zeros, no exponent below ten million ("240", not
/// "240.00001"), so prices built from float factors read as the round numbers a player expects.
std::string General(float value);
/// "#0.0" (decimals 1) or "#0.00" (decimals 2): at least one whole digit, halves rounded away from zero, no "-0".
std::string Fixed(float value, int decimals);

}  // namespace economy
