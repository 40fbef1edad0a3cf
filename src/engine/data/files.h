#pragma once
// Files: the per-user data folder that holds the saves, the read-only asset folder, and whole-file text access.
// Paths are plain UTF-8 strings. The game builds them as folder + name, with names such as "/playerData.json".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

/// The per-user folder for saves, without a trailing slash; created on demand. Defaults to SDL's per-user
/// preference folder for "vellmora".
std::string DataFolder();
/// Makes sure the data folder exists (start-up checks it before anything needs saving); false, with an error in
/// the log naming the folder and the reason, when it cannot be created.
bool CreateDataFolder();
/// Points the data folder elsewhere (`--data-dir`, tests); an empty folder goes back to the per-user default.
void SetDataFolder(std::string folder);

/// The read-only asset folder, without a trailing slash: the one set with SetAssetFolder, else the environment
/// variable VELLMORA_ASSETS (ignored in a set-user-id or set-group-id process), else the installed folder beside
/// the running program (see InstalledAssetFolder), else the folder the build was made with.
std::string AssetFolder();
/// The assets of a game installed with its programs in `programFolder`: "<programFolder>/../share/vellmora" (as
/// the install lays it out), normalised, when that folder holds the game's data folder "data"; else empty.
std::string InstalledAssetFolder(std::string_view programFolder);
/// Overrides the asset folder; an empty folder goes back to the environment variable / build default.
void SetAssetFolder(std::string folder);

/// `folder` joined with `name`; "/playerData.json" and "playerData.json" both give "<folder>/playerData.json".
std::string Join(std::string_view folder, std::string_view name);
/// Join(DataFolder(), name) and Join(AssetFolder(), name).
std::string DataPath(std::string_view name);
std::string AssetPath(std::string_view name);

/// Whether `name`, as a data file gives it, stays inside the folder it is joined to: not empty, relative (no
/// leading slash or drive), and no step of it is "..". Every file name a data file gives is checked with this
/// before it is opened.
bool IsAssetName(std::string_view name);

/// Whether a regular file exists at `path`.
bool Exists(std::string_view path);
/// Removes the file; true when it is gone afterwards (also when it never existed). Failures are logged.
bool Delete(std::string_view path);
/// Files the game reads are a few kilobytes; anything longer than this is refused unread.
inline constexpr std::size_t kMaxReadBytes = 16u << 20;
/// The whole file as text, or nothing (with an error naming the file) when it is missing, unreadable or longer
/// than kMaxReadBytes.
std::optional<std::string> ReadText(std::string_view path);
/// Replaces the file's content with `text`. The text goes to a temporary file in the same folder, is flushed to
/// disk and then renamed over the target, and the folder is synced after the rename, so the target holds either
/// its old or its new content, never a part. On failure the target is left as it was, the temporary file is
/// removed, an error is logged, and false returned.
bool WriteText(std::string_view path, std::string_view text);
/// The first half of WriteText: `text` in a fresh temporary file beside `path`, flushed to disk. Returns the
/// temporary file's path, or nothing (with the reason in `why`, the temporary file removed) when it failed.
std::optional<std::string> WriteTemporary(std::string_view path, std::string_view text, std::string& why);
/// The second half: renames `temporary` over `path`; false with the reason in `why` (the temporary file stays).
bool ReplaceWith(std::string_view temporary, std::string_view path, std::string& why);
/// Removes a temporary file WriteTemporary made that is not going to be used.
void RemoveTemporary(std::string_view temporary);
/// Syncs the folder of `path` to disk, so that renames in it survive a power cut (a failure is a warning).
void SyncFolderOf(std::string_view path);
/// Finishes a set of saves an interruption left half-way (file_set.h), then RemoveInterruptedWrites. The data
/// folder is cleared this way the first time a process uses it, and again once the process locks it.
void ClearInterruptedSaves(std::string_view folder);
/// Removes the temporary files that writes into `folder` left behind when the process died half-way (those of
/// other running processes stay, unless this process holds the folder: folder_lock.h). Returns how many were
/// removed.
std::size_t RemoveInterruptedWrites(std::string_view folder);
/// Whether `fileName` (no folder) is the name of a write's temporary file.
bool IsTemporaryName(std::string_view fileName);

/// The steps of WriteText, for simulating failures.
enum class WriteStep { Create, Write, Flush, Rename };

/// Test seam: while one lives, every WriteText fails at `step` as if the system had refused it.
class SimulatedWriteFailure {
 public:
  explicit SimulatedWriteFailure(WriteStep step);
  ~SimulatedWriteFailure();
  SimulatedWriteFailure(const SimulatedWriteFailure&) = delete;
  SimulatedWriteFailure& operator=(const SimulatedWriteFailure&) = delete;

 private:
  std::optional<WriteStep> previous_;
};

/// Test seam: while one lives, the disk has only `bytes` left for WriteTemporary; a write that does not fit
/// takes what fits and fails as a full disk does. Removed temporary files and replaced files give their room back.
class SimulatedDiskSpace {
 public:
  explicit SimulatedDiskSpace(std::size_t bytes);
  ~SimulatedDiskSpace();
  SimulatedDiskSpace(const SimulatedDiskSpace&) = delete;
  SimulatedDiskSpace& operator=(const SimulatedDiskSpace&) = delete;
  /// Bytes still free.
  std::size_t left() const;

 private:
  std::optional<std::size_t> previous_;
};

/// Test seam: the process is killed (SIGKILL, nothing cleaned up) just before the `renames`-th rename of a save
/// from now on (1: the next one); 0 takes it back.
void KillAtRename(int renames);

}  // namespace engine::files
