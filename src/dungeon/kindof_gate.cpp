/*
 * Maps a gate kind to its name; a value outside the enumerators gives "Gate?".
 */
#include "dungeon/kindof_gate.h"

std::string_view KindofGateName(KindofGate kind) {
  switch (kind) {
    case KindofGate::Gate1: return "Gate1";
    case KindofGate::Gate2: return "Gate2";
    case KindofGate::Gate3: return "Gate3";
    case KindofGate::Gate4: return "Gate4";
  }
  return "Gate?";
}
