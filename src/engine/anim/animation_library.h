#pragma once
// AnimationLibrary: the clips and controllers of assets/anim/*.json, by name (format at the loader, in the .cpp).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace engine {

class AnimationLibrary {
 public:
  /// Loads one JSON text (clips first, then controllers, which may use clips of this or earlier loads).
  /// Each broken entry is reported as an error naming `source` and the entry, and skipped; the rest loads.
  /// Returns the number of entries that were loaded.
  static int LoadJson(std::string_view text, std::string_view source);
  /// Loads one file; an unreadable file is an error in the log and loads nothing.
  static int LoadFile(const std::string& path);
  /// Loads every *.json in a folder, in name order, all clips before any controller.
  static int LoadDirectory(const std::string& folder);
  /// Loads the game's assets/anim folder once (later calls do nothing). Every other call here does it first,
  /// so entries loaded by hand replace the game's entries of the same name, never the other way round.
  static void EnsureAssetsLoaded();

  static void AddClip(ClipPtr clip);
  static void AddController(ControllerPtr controller);
  /// nullptr when unknown.
  static ClipPtr FindClip(std::string_view name);
  static ControllerPtr FindController(std::string_view name);
  static std::vector<std::string> ClipNames();
  static std::vector<std::string> ControllerNames();

  /// Everything the library holds at one moment; Restore puts it back, dropping whatever was loaded since
  /// (tests and fuzzing load many throw-away entries).
  struct Entries;
  static std::shared_ptr<const Entries> Snapshot();
  static void Restore(const Entries& entries);
};

}  // namespace engine
