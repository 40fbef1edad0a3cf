#include "shell/save_files.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/log.h"

namespace save_files {

namespace {

constexpr int kMostCopies = 9;

std::string CopyName(const std::string& path, int n) {
  return n == 1 ? path + ".damaged" : fmt::format("{}.damaged.{}", path, n);
}

}  // namespace

std::string KeepDamagedCopy(const std::string& path, const std::optional<std::string>& text) {
  namespace fs = std::filesystem;
  // The same damage seen again (each scene reads the saves anew) keeps the copy it already has.
  std::string copy;
  for (int n = 1; n <= kMostCopies && copy.empty(); ++n) {
    const std::string candidate = CopyName(path, n);
    if (!engine::files::Exists(candidate)) {
      copy = candidate;
    } else if (text) {
      std::error_code ec;
      if (fs::file_size(candidate, ec) == text->size() && !ec && engine::files::ReadText(candidate) == *text)
        return candidate;
    }
  }
  if (copy.empty()) copy = CopyName(path, kMostCopies);  // all slots taken: the newest damage replaces the last

  bool kept = false;
  if (text) {
    kept = engine::files::WriteText(copy, *text);
  } else {
    std::error_code ec;
    kept = fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  }
  if (!kept) {
    engine::log::Error("{} is damaged and no copy of it could be kept; the next save will replace it", path);
    return {};
  }
  engine::log::Warning("{} is damaged; it was kept as {} and the game goes on with the values it had", path, copy);
  return copy;
}

}  // namespace save_files
