#pragma once
// The phases an attack animation goes through; animation events name the phase being entered.
#include <cstdint>

enum class AttackPhases : std::int32_t { Anticipation = 0, Idle = 1, Action = 2 };
