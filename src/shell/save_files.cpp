#include "shell/save_files.h"

#include <fmt/format.h>

#include "engine/data/damaged_copy.h"
#include "engine/object/engine.h"
#include "engine/data/file_set.h"
#include "engine/base/log.h"
#include "engine/object/notices.h"
#include "engine/object/service.h"
#include "engine/data/texts.h"

namespace save_files {

namespace {

// Gathers the saves of a frame and writes them as one set at its late stage (what is saved after that, while the
// frame ends, goes with the next frame's).
class Moment final : public engine::Service {
 public:
  ~Moment() override {
    std::string why;
    if (!pending_.empty() && !pending_.Commit(why)) engine::log::Error("Could not save: {}", why);
  }
  // A moment that failed is tried again with the next save, not on every frame.
  void LateFrame(float) override {
    if (changed_) CommitMoment();
  }
  void Changed() { changed_ = true; }

  static bool open() { return engine::Engine::Get().inFrame(); }
  engine::files::FileSet& pending() { return pending_; }

  // Writes the set; a failure is told once until a save succeeds again (a read-only folder fails every frame).
  // What failed stays in the set and goes with the next moment, so that a later save of a small file cannot get
  // ahead of the one that did not fit (a best floor above the player's floor after a restart).
  bool Commit() {
    changed_ = false;
    std::string why;
    if (pending_.Commit(why)) {
      pending_.Clear();
      if (failing_) engine::log::Info("Saving works again in {}", engine::files::DataFolder());
      failing_ = false;
      lastWhy_.clear();
      return true;
    }
    // Logged when the reason changes, told when saving starts to fail: not once a frame.
    if (why != lastWhy_)
      engine::log::Error("Could not save: {}; the saves on disk are those of the last save that worked", why);
    if (!failing_) engine::Notices::Get().Post(FailureNotice(pending_.failedPath(), why));
    failing_ = true;
    lastWhy_ = why;
    return false;
  }

 private:
  static std::string FailureNotice(const std::string& where, const std::string& why) {
    const char* reason = "save.cannotWrite";
    if (why.find("No space left") != std::string::npos)
      reason = "save.diskFull";
    else if (why.find("Read-only") != std::string::npos || why.find("Permission denied") != std::string::npos)
      reason = "save.noPermission";
    else if (why.find("Is a directory") != std::string::npos || why.find("Directory not empty") != std::string::npos)
      reason = "save.folderInTheWay";
    return engine::Tr("save.failed", {{"reason", reason, true}, {"file", where}});
  }

  engine::files::FileSet pending_;
  bool failing_ = false;
  bool changed_ = false;
  std::string lastWhy_;
};

Moment& TheMoment() { return engine::Engine::Get().service<Moment>(); }

}  // namespace

bool WriteText(std::string_view name, std::string text) {
  Moment& moment = TheMoment();
  moment.pending().Put(engine::files::DataPath(name), std::move(text));
  moment.Changed();
  return moment.open() || moment.Commit();
}

bool Remove(std::string_view name) {
  Moment& moment = TheMoment();
  moment.pending().Remove(engine::files::DataPath(name));
  moment.Changed();
  return moment.open() || moment.Commit();
}

bool Exists(std::string_view name) {
  const std::string path = engine::files::DataPath(name);
  if (const auto pending = TheMoment().pending().Find(path)) return pending->has_value();
  return engine::files::Exists(path);
}

std::optional<std::string> ReadText(std::string_view name) {
  const std::string path = engine::files::DataPath(name);
  if (const auto pending = TheMoment().pending().Find(path)) {
    if (*pending) return *pending;
    engine::log::Error("Could not read {}: there is no such file", path);
    return std::nullopt;
  }
  return engine::files::ReadText(path);
}

bool CommitMoment() {
  Moment& moment = TheMoment();
  return moment.pending().empty() || moment.Commit();
}

std::string KeepDamagedCopy(const std::string& path, const std::optional<std::string>& text) {
  const engine::files::DamagedCopy copy = engine::files::KeepDamagedCopy(path, text);
  if (copy.path.empty())
    engine::Notices::Get().Post(engine::Tr("save.damagedNoCopy", {{"file", path}}));
  else if (copy.fresh)
    engine::Notices::Get().Post(engine::Tr("save.damagedKeptAside", {{"file", copy.path}}));
  return copy.path;
}

}  // namespace save_files
