#include "app/version.h"

#include "version_commit.h"  // written at build time by cmake/version.cmake

std::string VersionNumber() { return VELLMORA_VERSION; }

std::string VersionText() {
  const std::string commit = VELLMORA_COMMIT;
  return commit.empty() ? VersionNumber() : VersionNumber() + " (commit " + commit + ")";
}
