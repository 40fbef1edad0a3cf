#pragma once
// Several files replaced as one: after a failure, a crash or a kill at any point, either every file of the set
// holds its new text or every one its old. The texts go to temporary files first; once all are whole on disk, a
// journal naming them is written (itself atomically), then they are renamed over their files and the journal
// is removed. A start that finds a journal finishes the renames it lists, each checked against the journal's
// length and hash, before anything reads the files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

/// The journal of a set being renamed, in the folder of its files.
inline constexpr std::string_view kJournalName = "/saves.journal";

class FileSet {
 public:
  /// Adds `text` as the new content of the file at `path` (a later Put of the same path replaces it).
  void Put(std::string path, std::string text);
  /// Adds the removal of the file at `path`.
  void Remove(std::string path);
  /// What the set holds for `path`: its new text, nullopt inside for a removal; nullopt outside when the set
  /// does not touch the file.
  std::optional<std::optional<std::string>> Find(std::string_view path) const;
  bool empty() const { return entries_.empty(); }

  /// Writes the set; all files must be in one folder. On failure nothing was replaced, the temporary files are
  /// gone, and `why` says what failed and for which file.
  bool Commit(std::string& why);
  /// Forgets the entries.
  void Clear() { entries_.clear(); }
  /// The file the last failed Commit could not write.
  const std::string& failedPath() const { return failedPath_; }

 private:
  struct Entry {
    std::string path;
    std::optional<std::string> text;  // none: remove the file
  };
  std::vector<Entry> entries_;
  std::string failedPath_;
};

/// Finishes a set that a crash or a kill interrupted in `folder` (see above); a journal whose temporary files
/// are not all there and whole is dropped with a warning. Returns the number of files it replaced.
int FinishInterruptedSet(std::string_view folder);

}  // namespace engine::files
