#pragma once
// ScratchFolder: a fresh folder for a headless run's saves, removed with it. Saves are synced to disk on every
// write, which costs more than the run itself on a disk, so a throwaway folder goes to memory where it can:
// $TMPDIR when set, else /dev/shm when there is one, else the system's temporary folder.
#include <filesystem>
#include <string>

struct ScratchFolder {
  /// Empty when no folder could be made.
  std::filesystem::path path;

  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};
