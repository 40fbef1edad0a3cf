#pragma once
// Multicast: the name weapons, effects and the player use for the game's small multicast event (listeners in
// subscription order, each removing exactly the id it was given).
#include "core/core_event.h"

template <class... Args>
using Multicast = CoreEvent<Args...>;
