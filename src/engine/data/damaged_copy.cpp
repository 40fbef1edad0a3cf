/*
 * Picks a name for the copy of a damaged file and puts the text, or the file itself, there. The
 * first free name wins, unless an earlier copy met on the way holds the same text; then nothing is
 * written.
 */
#include "engine/data/damaged_copy.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/data/files.h"
#include "engine/base/log.h"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

constexpr int kMostCopies = 9;

std::string CopyName(const std::string& path, int n) {
  return n == 1 ? path + ".damaged" : fmt::format("{}.damaged.{}", path, n);
}

bool SameText(const std::string& path, const std::string& text) {
  std::error_code ec;
  // The length is compared first, so a copy of another length is not read.
  return fs::file_size(path, ec) == text.size() && !ec && ReadText(path) == text;
}

}  // namespace

DamagedCopy KeepDamagedCopy(const std::string& path, const std::optional<std::string>& text) {
  std::string copy;
  // With .damaged holding other text and .damaged.2 free, the second pass sets copy and ends the
  // loop.
  for (int n = 1; n <= kMostCopies && copy.empty(); ++n) {
    const std::string candidate = CopyName(path, n);
    if (!Exists(candidate))
      copy = candidate;
    else if (text && SameText(candidate, *text))
      return {candidate, false};
  }
  if (copy.empty()) copy = CopyName(path, kMostCopies);  // all slots taken: the newest damage replaces the last

  bool kept = false;
  if (text) {
    kept = WriteText(copy, *text);
  } else {
    std::error_code ec;
    fs::rename(path, copy, ec);
    kept = !ec;
    if (ec) log::Error("Could not move {} aside to {}: {}", path, copy, ec.message());
  }
  if (!kept) {
    log::Error("{} is damaged and no copy of it could be kept; the next save will replace it", path);
    return {};
  }
  log::Warning("{} is damaged; it was kept as {} and the game goes on with the values it had", path, copy);
  return {copy, true};
}

}  // namespace engine::files
