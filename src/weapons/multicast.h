#pragma once
// Multicast: the weapons' name for the engine's multicast event.
#include "engine/event.h"

template <class... Args>
using Multicast = engine::Event<Args...>;
