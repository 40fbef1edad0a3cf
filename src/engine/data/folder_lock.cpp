#include "engine/data/folder_lock.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>

#include "engine/data/files.h"
#include "engine/base/log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define VELLMORA_FOLDER_LOCK 1
#endif

namespace engine::files {

namespace {
// Folder -> the open lock file; the lock goes with the process (also when it is killed).
std::map<std::string, int, std::less<>>& Held() {
  static std::map<std::string, int, std::less<>> held;
  return held;
}
}  // namespace

bool HoldsDataFolder(std::string_view folder) { return Held().find(folder) != Held().end(); }

bool LockDataFolder() {
  if (!CreateDataFolder()) return false;
  const std::string folder = DataFolder();
  if (HoldsDataFolder(folder)) return true;
#ifdef VELLMORA_FOLDER_LOCK
  const std::string path = Join(folder, kLockName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A folder the game cannot write into cannot be saved into either: the game runs and says so at the first
    // save, rather than not starting at all.
    log::Warning("Could not lock the data folder {} ({}); another game could save into it at the same time", folder,
                 std::generic_category().message(errno));
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    const long holder = n > 0 ? std::strtol(buffer, nullptr, 10) : 0;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      log::Error(
          "The data folder {} is in use by another running game{}; close it first, or give this one a "
          "folder of its own with --data-dir",
          folder, holder > 0 ? fmt::format(" (process {})", holder) : std::string());
    } else {
      log::Error("Could not lock the data folder {}: {}", folder, std::generic_category().message(error));
    }
    return false;
  }
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    log::Warning("Locked the data folder {}, but could not note this game's process id in {}", folder, path);
  Held().emplace(folder, fd);
#else
  Held().emplace(folder, -1);
#endif
  ClearInterruptedSaves(folder);  // again, now that no other game can be writing there
  return true;
}

}  // namespace engine::files
