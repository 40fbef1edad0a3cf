#pragma once
// The game's authored content, registered by name: object templates, scenes, the training yard's and the hub's
// furnishing steps, the weapons' sounds and the component kinds data files name.

namespace content {

/// Registers all of it. Every program, test and fuzz target that builds things by name calls this before it builds
/// any; calling it again does nothing.
void RegisterAll();

}  // namespace content
