/*
 * Collects new texts and removals by path, then carries them out together. Commit takes a short
 * way for a single file; for more it writes the temporaries, then the journal, then renames, and
 * removes the journal last. FinishInterruptedSet reads a journal left behind, compares sizes and
 * hashes with what is on disk, and completes the set only if each listed text is found. Both sides
 * depend on the same journal keys: name, remove, temporary, size and hash.
 */
#include "engine/data/file_set.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/base/log.h"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

// FNV-1a: enough to tell a whole temporary file from one a kill cut short.
std::string HashOf(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Fixed-width hex text, so the journal stores the hash as a string and Matches compares it as
  // one.
  return fmt::format("{:016x}", h);
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The cheap checks come first: the file is read and hashed only when its length is already right.
bool Matches(const std::string& path, std::uint64_t size, const std::string& hash) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != size || ec) return false;
  const std::optional<std::string> text = ReadText(path);
  return text && HashOf(*text) == hash;
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

// Keeps one entry per path, compared as plain text, so two spellings of one file would make two
// entries. A Put after a Remove turns the removal back into a write, in the same position.
void FileSet::Put(std::string path, std::string text) {
  for (Entry& e : entries_)
    if (e.path == path) {
      e.text = std::move(text);
      return;
    }
  entries_.push_back({std::move(path), std::move(text)});
}

void FileSet::Remove(std::string path) {
  for (Entry& e : entries_)
    if (e.path == path) {
      e.text.reset();
      return;
    }
  entries_.push_back({std::move(path), std::nullopt});
}

// Returning e.text fills the outer optional even when the inner one is empty, which is how a
// removal differs from a path the set does not hold.
std::optional<std::optional<std::string>> FileSet::Find(std::string_view path) const {
  for (const Entry& e : entries_)
    if (e.path == path) return e.text;
  return std::nullopt;
}

// The entries stay after a commit, successful or not, until Clear; calling it again writes the
// same set again.
bool FileSet::Commit(std::string& why) {
  if (entries_.empty()) return true;
  // One file alone needs no journal: its rename is atomic already.
  if (entries_.size() == 1) {
    const Entry& e = entries_.front();
    if (!e.text) {
      if (Delete(e.path)) return true;
      failedPath_ = e.path;
      why = fmt::format("{}: could not remove it", e.path);
      return false;
    }
    std::optional<std::string> temporary = WriteTemporary(e.path, *e.text, why);
    if (temporary && ReplaceWith(*temporary, e.path, why)) {
      SyncFolderOf(e.path);
      return true;
    }
    // A temporary that exists here means the rename failed; WriteTemporary removes its own file
    // when it fails itself.
    if (temporary) RemoveTemporary(*temporary);
    failedPath_ = e.path;
    why = fmt::format("{}: {}", e.path, why);
    return false;
  }

  std::vector<std::string> temporaries;
  // For failures before the journal is in place, when dropping the temporaries undoes everything.
  // Once the journal names them they must stay, so the rename loop below does not use this.
  const auto fail = [&](const std::string& path, const std::string& reason) {
    for (const std::string& t : temporaries)
      if (!t.empty()) RemoveTemporary(t);
    failedPath_ = path;
    why = fmt::format("{}: {}", path, reason);
    return false;
  };
  // A folder in a file's place would refuse its rename after the others went through: refuse the set first.
  for (const Entry& e : entries_) {
    std::error_code ec;
    if (fs::is_directory(e.path, ec)) return fail(e.path, "could not replace it (Is a directory)");
  }
  nlohmann::ordered_json journal = {{"files", nlohmann::ordered_json::array()}};
  for (const Entry& e : entries_) {
    if (!e.text) {
      journal["files"].push_back({{"name", NameOf(e.path)}, {"remove", true}});
      // An empty placeholder keeps temporaries[i] in step with entries_[i]; fail skips it.
      temporaries.emplace_back();
      continue;
    }
    std::string reason;
    const std::optional<std::string> temporary = WriteTemporary(e.path, *e.text, reason);
    if (!temporary) return fail(e.path, reason);
    temporaries.push_back(*temporary);
    journal["files"].push_back({{"name", NameOf(e.path)},
                                {"temporary", NameOf(*temporary)},
                                {"size", e.text->size()},
                                {"hash", HashOf(*e.text)}});
  }
  // The leading slash of kJournalName is cut off, because appending an absolute path with / would
  // replace the folder. The first entry's folder serves for the whole set.
  const std::string journalPath = (fs::path(entries_.front().path).parent_path() / kJournalName.substr(1)).string();
  std::string reason;
  const std::optional<std::string> journalTemp = WriteTemporary(journalPath, journal.dump(4) + "\n", reason);
  if (!journalTemp) return fail(journalPath, reason);
  if (!ReplaceWith(*journalTemp, journalPath, reason)) {
    RemoveTemporary(*journalTemp);
    return fail(journalPath, reason);
  }
  // The journal must be on disk before the first rename; otherwise a power cut could leave some
  // files new with nothing to tell which others are due.
  SyncFolderOf(journalPath);

  // From here on the set is decided: what is not renamed now is renamed by the next commit or the next start,
  // which the journal left in place tells.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    std::error_code ec;
    if (!e.text) {
      // Removing a file that is already gone sets no error, so it counts as done.
      fs::remove(e.path, ec);
      if (ec) reason = fmt::format("could not remove it ({})", ec.message());
    }
    if (ec || (e.text && !ReplaceWith(temporaries[i], e.path, reason))) {
      failedPath_ = e.path;
      why = fmt::format("{}: {}; the next start finishes this save", e.path, reason);
      return false;
    }
  }
  // The renames are synced before the journal goes, or a power cut could keep its removal and lose
  // a rename.
  SyncFolderOf(journalPath);
  RemoveTemporary(journalPath);  // its room back, as for any file written to be thrown away
  SyncFolderOf(journalPath);
  return true;
}

int FinishInterruptedSet(std::string_view folder) {
  const std::string journalPath = Join(folder, kJournalName);
  if (!Exists(journalPath)) return 0;
  nlohmann::json journal;
  // With exceptions off, broken JSON gives a discarded value, and a failed read leaves null;
  // neither is an object, so whole becomes false below.
  if (const std::optional<std::string> text = ReadText(journalPath))
    journal = nlohmann::json::parse(*text, nullptr, false);
  std::vector<std::pair<std::string, std::string>> renames;  // temporary -> file
  std::vector<std::string> removals;
  bool whole = journal.is_object() && journal.contains("files") && journal["files"].is_array();
  for (const auto& f : whole ? journal["files"] : nlohmann::json::array()) {
    const auto text = [&](const char* key) {
      return f.contains(key) && f[key].is_string() ? f[key].get<std::string>() : std::string();
    };
    const std::string name = text("name");
    // Names only: a journal never points outside its own folder.
    if (name.empty() || NameOf(name) != name || name == "." || name == "..") {
      whole = false;
      break;
    }
    const std::string path = Join(folder, name);
    if (f.contains("remove") && f["remove"].is_boolean() && f["remove"].get<bool>()) {
      removals.push_back(path);
      continue;
    }
    const std::string temporary = text("temporary");
    const std::string hash = text("hash");
    // An empty temporary name is refused here too, since IsTemporaryName needs the mark and digits
    // after it.
    if (!f.contains("size") || !f["size"].is_number_unsigned() || NameOf(temporary) != temporary ||
        !IsTemporaryName(temporary)) {
      whole = false;
      break;
    }
    const std::uint64_t size = f["size"].get<std::uint64_t>();
    const std::string temporaryPath = Join(folder, temporary);
    // Each text has three cases: the temporary matches, so its rename is due; the file itself
    // matches, so the rename was done; neither does, so the set is not whole. If a kill came after
    // the first of two renames, the first entry takes the second case and the other the first.
    if (Matches(temporaryPath, size, hash))
      renames.emplace_back(temporaryPath, path);
    else if (!Matches(path, size, hash))  // renamed before the interruption: nothing left to do
      whole = false;
  }
  int replaced = 0;
  // Nothing on disk has been changed up to here, so one bad entry holds back the renames and
  // removals of the whole set.
  if (!whole) {
    log::Warning("{} names saves that are not all there; they were left as they were", journalPath);
  } else {
    std::string why;
    for (const auto& [temporary, path] : renames)
      if (ReplaceWith(temporary, path, why))
        ++replaced;
      else
        log::Error("Could not finish the save of {}: {}", path, why);
    for (const std::string& path : removals) replaced += Delete(path) ? 1 : 0;
    if (replaced > 0) log::Info("Finished {} save(s) that an interruption left half-way in {}", replaced, folder);
  }
  // Dropped in both cases, so the next start does not go through the same journal again.
  RemoveQuietly(journalPath);
  SyncFolderOf(journalPath);
  return replaced;
}

}  // namespace engine::files
