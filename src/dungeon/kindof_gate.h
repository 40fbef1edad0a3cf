#pragma once
// KindofGate: portal gateways send the player only to another gateway of the same kind.
#include <string_view>

enum class KindofGate { Gate1 = 0, Gate2 = 1, Gate3 = 2, Gate4 = 3 };

/// "Gate1" ... "Gate4" (what data files and the dump write).
std::string_view KindofGateName(KindofGate kind);
