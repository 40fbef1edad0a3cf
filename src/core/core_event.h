#pragma once
// CoreEvent: the multicast event the entity core raises (an attribute reaching zero, ...).
#include "engine/event.h"

template <class... Args>
using CoreEvent = engine::Event<Args...>;
