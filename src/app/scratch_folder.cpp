/*
 * Makes a uniquely named folder under a base chosen from the environment and system, and deletes
 * it with its contents on destruction.
 */
#include "app/scratch_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

fs::path Base() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path(ec);
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::string name = (Base() / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in name, so path is taken only once it succeeds.
  if (::mkdtemp(name.data())) path = name;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path.empty()) fs::remove_all(path, ec);
}
