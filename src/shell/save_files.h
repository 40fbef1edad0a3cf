#pragma once
// The save files in the persistent data folder (names as stored; each begins with a slash), and the two steps
// every owner of a save record takes: read it if the file is there, write it whole.
//
// The saves of one frame are one moment of the game: they are gathered while the frame runs and written
// together at its end, all or none (engine/data/file_set.h), so after a failed save, a crash or a kill the four files
// always tell the same moment. Outside a frame (start-up, tests) each save is written at once. A moment that
// could not be written is tried again with the next one, and reads see it meanwhile: the game goes on with what
// it would have saved.
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/files.h"
#include "engine/data/json_file.h"

namespace save_files {
inline constexpr std::string_view kPlayerData = "/playerData.json";
inline constexpr std::string_view kFloorData = "/playerFloorData.json";
inline constexpr std::string_view kDeathData = "/playerDeathData.json";
inline constexpr std::string_view kPrivacyData = "/playerPrivacyData.json";

/// Replaces the save `name` with `text` (at the end of the frame when one runs). False when it could not be
/// written; a failure is logged and told to the player once, until a save succeeds again.
bool WriteText(std::string_view name, std::string text);
/// Deletes the save `name` (at the end of the frame when one runs); true when it is gone or will be.
bool Remove(std::string_view name);
/// Whether the save `name` is there, counting what this frame saved or deleted.
bool Exists(std::string_view name);
/// The save's text, counting what this frame saved; nothing when it is missing or cannot be read (logged).
std::optional<std::string> ReadText(std::string_view name);
/// Writes what this frame saved now; true when nothing failed. The engine calls it at the end of every frame.
bool CommitMoment();

/// Keeps the save at `path` that could not be read aside (engine/data/damaged_copy.h) and tells the player once where
/// the copy is. Returns the copy's path, empty if none.
std::string KeepDamagedCopy(const std::string& path, const std::optional<std::string>& text);

/// Reads the save `name` with `read(text, path)`, which applies it to its record and says whether it could.
/// A missing file is no error and leaves the record as it is (false). A file that cannot be read, is not valid
/// JSON or holds a value its record refuses is logged by the reader, leaves the record as it was, and is kept
/// aside (KeepDamagedCopy) so the player's progress is not lost to the next save.
template <class Reader>
bool ReadWith(std::string_view name, Reader&& read) {
  if (!Exists(name)) return false;
  const std::string path = engine::files::DataPath(name);
  const std::optional<std::string> text = ReadText(name);
  if (text && read(*text, path)) return true;
  KeepDamagedCopy(path, text);
  return false;
}

/// When the save `name` exists, overwrites the fields of `record` that it holds; see ReadWith. True when the
/// file was read.
template <engine::json::Record T>
bool ReadIfPresent(std::string_view name, T& record) {
  return ReadWith(
      name, [&](const std::string& text, const std::string& path) { return engine::json::Read(text, record, path); });
}

/// Replaces the save `name` with the record's text; the old file stays whole if the write fails (logged).
template <engine::json::Record T>
bool Write(std::string_view name, const T& record) {
  return WriteText(name, engine::json::Write(record));
}
}  // namespace save_files
