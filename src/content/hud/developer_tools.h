#pragma once
// Whether this build carries the developers' tools (CMake option VELLMORA_DEVELOPER, off by default): a player's
// build never writes into its own asset folder.

/// True in a developer build.
bool DeveloperTools();
