#pragma once
// One game at a time on a data folder: two games saving into the same files would overwrite each other's
// progress, so a game takes the folder for itself at start and keeps it until it exits.
#include <string>
#include <string_view>

namespace engine::files {

/// The lock file inside the data folder; it holds the process id of the game that has the folder.
inline constexpr std::string_view kLockName = "/vellmora.lock";

/// Takes the data folder (created if missing) for this process until it exits. False, with an error in the log
/// naming the folder and the game that has it, when another running process holds it (or the folder cannot be
/// made). Where no lock file can be made (a read-only folder) it warns and goes on unlocked: saves will fail
/// there and say so. Taking it again in the same process is a no-op.
bool LockDataFolder();
/// Whether this process holds `folder` (so every temporary file in it is left over from a game that is gone).
bool HoldsDataFolder(std::string_view folder);

}  // namespace engine::files
