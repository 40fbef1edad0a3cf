#include "engine/data/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#define VELLMORA_POSIX_FILES 1
#endif

#include <set>

#include "engine/data/file_set.h"
#include "engine/data/folder_lock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "engine/base/log.h"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

std::string gDataFolder;   // empty: the per-user default
std::string gAssetFolder;  // empty: environment or build default
std::optional<WriteStep> gSimulatedFailure;
std::optional<std::size_t> gDiskSpace;  // bytes a simulated disk has left; none: the real disk
int gRenamesBeforeKill = 0;             // 0: no simulated kill

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

fs::path ToPath(std::string_view path) {
  return fs::path(std::u8string_view(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

const std::string& DefaultDataFolder() {
  static const std::string folder = [] {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's IndexedDB here before the game starts (web/startup.js).
    return std::string("/data");
#endif
    if (char* pref = SDL_GetPrefPath("vellmora", "vellmora")) {
      std::string path = WithoutTrailingSlash(pref);
      SDL_free(pref);
      return path;
    }
    std::error_code ec;
    std::string fallback = (fs::current_path(ec) / "vellmora-data").string();
    log::Warning("No per-user data folder ({}); saving to {}", SDL_GetError(), fallback);
    return fallback;
  }();
  return folder;
}

bool Fails(WriteStep step) { return gSimulatedFailure == step; }

constexpr std::string_view kTempMark = ".tmp";

long ProcessId() {
#ifdef VELLMORA_POSIX_FILES
  return static_cast<long>(::getpid());
#else
  return 0;
#endif
}

// Opens a fresh temporary file beside `target`: "<target>.tmp<process>-<n>", so writers of different processes,
// and files left by a process that died, never collide with this one's.
std::FILE* CreateTemporary(const fs::path& target, fs::path& tempPath, int& error) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    tempPath = target;
    tempPath += fmt::format("{}{}-{}", kTempMark, ProcessId(), ++counter);
    if (std::FILE* f = std::fopen(tempPath.c_str(), "wbx")) return f;
    error = errno;
    if (error != EEXIST) return nullptr;
  }
  return nullptr;
}

// The process a temporary file name belongs to ("playerData.json.tmp4711-3" -> 4711); 0 for the older
// "<target>.tmp<n>" names, which carried none.
long WriterOf(std::string_view fileName) {
  const std::size_t mark = fileName.rfind(kTempMark);
  const std::string_view tail = fileName.substr(mark + kTempMark.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return 0;
  long pid = 0;
  for (const char c : tail.substr(0, dash)) pid = pid * 10 + (c - '0');
  return pid;
}

// Whether the writer of a temporary file may still be saving. This process has not written into a folder it is
// clearing yet (that happens on first use), so its own id is a process that died before it — in a container
// every game is process 1.
bool StillRunning(long pid) {
#ifdef VELLMORA_POSIX_FILES
  if (pid <= 0 || pid == ProcessId()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
  return false;
#endif
}

// Makes a rename inside `folder` survive a power cut.
bool SyncFolder(const fs::path& folder, int& error) {
#ifdef __EMSCRIPTEN__
  // In a page the files live in memory until the browser's IndexedDB has them: hand it the folder now, so that a
  // closed tab keeps the last save (web/startup.js writes at most one copy at a time).
  (void)folder;
  (void)error;
  EM_ASM(if (Module.vellmoraPersist) Module.vellmoraPersist(););
  return true;
#elif defined(VELLMORA_POSIX_FILES)
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    error = errno;
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced) error = errno;
  ::close(fd);
  return synced;
#else
  (void)folder;
  (void)error;
  return true;
#endif
}

}  // namespace

namespace {
const std::string& CurrentDataFolder() { return gDataFolder.empty() ? DefaultDataFolder() : gDataFolder; }
}  // namespace

bool CreateDataFolder() {
  const std::string& folder = CurrentDataFolder();
  std::error_code ec;
  if (fs::is_directory(ToPath(folder), ec)) return true;
  fs::create_directories(ToPath(folder), ec);
  if (!ec && !fs::is_directory(ToPath(folder), ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    log::Error("Could not create the data folder {}: {}", folder, ec.message());
    return false;
  }
  return true;
}

std::string DataFolder() {
  CreateDataFolder();
  const std::string& folder = CurrentDataFolder();
  // A save cut short by a crash or a kill leaves its temporary file; the next run clears them before it saves.
  static std::set<std::string> cleared;
  if (cleared.insert(folder).second) ClearInterruptedSaves(folder);
  return folder;
}

void SetDataFolder(std::string folder) { gDataFolder = WithoutTrailingSlash(std::move(folder)); }

namespace {

// The environment, except in a process running with another user's or group's rights, where whoever started it
// must not point it at files of their choosing.
const char* TrustedEnvironment(const char* name) {
#ifdef __GLIBC__
  return ::secure_getenv(name);
#else
  return std::getenv(name);
#endif
}

// Found once: the program's folder comes from the system (the resolved path of the running executable, not the
// name it was started by, which the caller chooses), and the installed folder does not move while it runs.
const std::string& AssetFolderBesideProgram() {
  static const std::string folder = [] {
    std::string found;
    if (char* base = SDL_GetBasePath()) {
      found = InstalledAssetFolder(base);
      SDL_free(base);
    }
    return found;
  }();
  return folder;
}

}  // namespace

std::string InstalledAssetFolder(std::string_view programFolder) {
  if (programFolder.empty()) return {};
  const fs::path folder = (ToPath(programFolder) / VELLMORA_ASSETS_FROM_PROGRAMS).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(folder / "data", ec)) return {};
  return WithoutTrailingSlash(folder.string());
}

std::string AssetFolder() {
  if (!gAssetFolder.empty()) return gAssetFolder;
  if (const char* env = TrustedEnvironment("VELLMORA_ASSETS"); env && *env) return WithoutTrailingSlash(env);
  if (const std::string& installed = AssetFolderBesideProgram(); !installed.empty()) return installed;
  return WithoutTrailingSlash(VELLMORA_ASSET_DIR);
}

void SetAssetFolder(std::string folder) { gAssetFolder = WithoutTrailingSlash(std::move(folder)); }

std::string Join(std::string_view folder, std::string_view name) {
  while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
  std::string path = WithoutTrailingSlash(std::string(folder));
  if (path != "/") path += '/';
  path += name;
  return path;
}

bool IsAssetName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos)
    return false;
  while (!name.empty()) {
    const std::size_t cut = name.find_first_of("/\\");
    if (name.substr(0, cut) == "..") return false;
    if (cut == std::string_view::npos) break;
    name.remove_prefix(cut + 1);
  }
  return true;
}

std::string DataPath(std::string_view name) { return Join(DataFolder(), name); }
std::string AssetPath(std::string_view name) { return Join(AssetFolder(), name); }

bool Exists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool Delete(std::string_view path) {
  std::error_code ec;
  const fs::path p = ToPath(path);
  if (fs::is_directory(p, ec)) {
    log::Error("Could not delete {}: it is a folder, not a file", path);
    return false;
  }
  fs::remove(p, ec);
  if (ec) {
    log::Error("Could not delete {}: {}", path, ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> ReadText(std::string_view path) {
  const fs::path p = ToPath(path);
  std::error_code ec;
  if (!fs::exists(p, ec)) {
    log::Error("Could not read {}: there is no such file", path);
    return std::nullopt;
  }
  if (!fs::is_regular_file(p, ec)) {
    log::Error("Could not read {}: it is not a file", path);
    return std::nullopt;
  }
  if (const auto size = fs::file_size(p, ec); !ec && size > kMaxReadBytes) {
    log::Error("Could not read {}: it is {} bytes long, more than any of the game's files ({})", path, size,
               kMaxReadBytes);
    return std::nullopt;
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    log::Error("Could not read {}: {}", path, ErrnoText(errno));
    return std::nullopt;
  }
  // Read at most one byte past the limit, in case the file grew since its size was taken.
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxReadBytes) {
      log::Error("Could not read {}: it is longer than any of the game's files ({} bytes)", path, kMaxReadBytes);
      return std::nullopt;
    }
  }
  if (in.bad()) {
    log::Error("Could not read {}: reading failed", path);
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> WriteTemporary(std::string_view path, std::string_view text, std::string& why) {
  const fs::path target = ToPath(path);
  fs::path tempPath;
  int error = 0;
  std::FILE* f = Fails(WriteStep::Create) ? nullptr : CreateTemporary(target, tempPath, error);
  if (!f) {
    why = fmt::format("could not create a temporary file beside it ({})",
                      Fails(WriteStep::Create) ? "simulated failure" : ErrnoText(error));
    return std::nullopt;
  }
  why.clear();
  if (Fails(WriteStep::Write)) {
    why = "writing failed (simulated failure)";
  } else if (gDiskSpace && *gDiskSpace < text.size()) {
    // A full disk takes what fits and refuses the rest, as the system does.
    std::fwrite(text.data(), 1, *gDiskSpace, f);  // given back below, when the part is removed
    why = fmt::format("writing failed ({})", ErrnoText(ENOSPC));
  } else if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    why = fmt::format("writing failed ({})", ErrnoText(errno));
  } else if (Fails(WriteStep::Flush) || std::fflush(f) != 0
#ifdef VELLMORA_POSIX_FILES
             || ::fsync(::fileno(f)) != 0
#endif
  ) {
    why = fmt::format("flushing to disk failed ({})", Fails(WriteStep::Flush) ? "simulated failure" : ErrnoText(errno));
  }
  if (gDiskSpace && why.empty()) *gDiskSpace -= text.size();
  if (std::fclose(f) != 0 && why.empty()) why = fmt::format("closing failed ({})", ErrnoText(errno));
  if (!why.empty()) {
    std::error_code ec;
    fs::remove(tempPath, ec);
    return std::nullopt;
  }
  return tempPath.string();
}

bool ReplaceWith(std::string_view temporary, std::string_view path, std::string& why) {
#ifdef VELLMORA_POSIX_FILES
  if (gRenamesBeforeKill > 0 && --gRenamesBeforeKill == 0) ::raise(SIGKILL);
#endif
  if (Fails(WriteStep::Rename)) {
    why = "could not replace it (simulated failure)";
    return false;
  }
  std::error_code ec;
  std::uintmax_t replaced = 0;
  if (gDiskSpace && fs::is_regular_file(ToPath(path), ec)) replaced = fs::file_size(ToPath(path), ec);
  fs::rename(ToPath(temporary), ToPath(path), ec);
  if (ec) {
    why = fmt::format("could not replace it ({})", ec.message());
    return false;
  }
  if (gDiskSpace) *gDiskSpace += replaced;  // the old file's room is free again
  return true;
}

void RemoveTemporary(std::string_view temporary) {
  std::error_code ec;
  const std::uintmax_t size = gDiskSpace ? fs::file_size(ToPath(temporary), ec) : 0;
  if (fs::remove(ToPath(temporary), ec) && gDiskSpace && size != static_cast<std::uintmax_t>(-1)) *gDiskSpace += size;
}

void SyncFolderOf(std::string_view path) {
  // Without this a rename may be lost in a power cut (the old file would come back, still whole).
  if (int syncError = 0; !SyncFolder(ToPath(path).parent_path(), syncError))
    log::Warning("Wrote {}, but its folder could not be synced to disk ({})", path, ErrnoText(syncError));
}

bool WriteText(std::string_view path, std::string_view text) {
  std::string why;
  const std::optional<std::string> temporary = WriteTemporary(path, text, why);
  if (temporary && !ReplaceWith(*temporary, path, why)) {
    RemoveTemporary(*temporary);
  } else if (temporary) {
    SyncFolderOf(path);
    return true;
  }
  log::Error("Could not write {}: {}; the file was left as it was", path, why);
  return false;
}

bool IsTemporaryName(std::string_view fileName) {
  const std::size_t mark = fileName.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view tail = fileName.substr(mark + kTempMark.size());
  if (tail.empty() || tail.front() == '-' || tail.back() == '-') return false;
  int dashes = 0;
  for (const char c : tail) {
    if (c == '-')
      ++dashes;
    else if (c < '0' || c > '9')
      return false;
  }
  return dashes <= 1;
}

void ClearInterruptedSaves(std::string_view folder) {
  FinishInterruptedSet(folder);
  RemoveInterruptedWrites(folder);
}

std::size_t RemoveInterruptedWrites(std::string_view folder) {
  // A game that holds the folder knows no other one writes there, whatever process ids the names carry (one may
  // be taken again by an unrelated process).
  const bool held = HoldsDataFolder(folder);
  std::error_code ec;
  std::size_t removed = 0;
  for (fs::directory_iterator it(ToPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name) || !it->is_regular_file(ec) || (!held && StillRunning(WriterOf(name)))) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError))
      ++removed;
    else if (removeError)
      log::Warning("Could not remove {}, left by an interrupted save: {}", it->path().string(), removeError.message());
  }
  if (removed > 0) log::Info("Removed {} temporary file(s) left by an interrupted save in {}", removed, folder);
  return removed;
}

SimulatedWriteFailure::SimulatedWriteFailure(WriteStep step) : previous_(gSimulatedFailure) {
  gSimulatedFailure = step;
}

SimulatedWriteFailure::~SimulatedWriteFailure() { gSimulatedFailure = previous_; }

SimulatedDiskSpace::SimulatedDiskSpace(std::size_t bytes) : previous_(gDiskSpace) { gDiskSpace = bytes; }

SimulatedDiskSpace::~SimulatedDiskSpace() { gDiskSpace = previous_; }

std::size_t SimulatedDiskSpace::left() const { return gDiskSpace.value_or(0); }

void KillAtRename(int renames) { gRenamesBeforeKill = renames; }

}  // namespace engine::files
