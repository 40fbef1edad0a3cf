/*
 * Tries out the data a run depends on, in order: the asset folder, the stats files, then the key
 * bindings, and stops at the first failure. Each file is parsed into a local object that is then
 * dropped, so only the verdict is kept. CheckEssentialAssets hands each read to StartupStep as a
 * callable and goes by the bool it returns.
 */
#include "app/asset_check.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/startup.h"
#include "core/base_stats.h"
#include "engine/data/files.h"
#include "engine/input/action_map.h"
#include "engine/input/input.h"
#include "engine/base/log.h"

namespace {

// Stats files every run builds an entity from: a damaged one would fail that entity's every frame.
constexpr const char* kEssentialStats[] = {"data/player/player_stats.json", "data/training/dummy_stats.json"};

bool ReadsAsStats(const std::string& name) {
  const std::string path = engine::files::AssetPath(name);
  const std::optional<std::string> text = engine::files::ReadText(path);
  BaseStats stats;
  if (!text || !stats.ReadSave(*text, path)) return false;
  // A file can parse and still be too short, so the list lengths are checked as well. The three
  // arrays share one index; longer lists pass.
  const std::size_t sizes[3] = {stats.BaseAttribute.size(), stats.BuffAttribute.size(), stats.ItemAttribute.size()};
  const std::size_t least[3] = {attr::kBaseCount, attr::kBuffCount, attr::kItemCount};
  const char* lists[3] = {"<BaseAttribute>k__BackingField", "<BuffAttribute>k__BackingField",
                          "<ItemAttribute>k__BackingField"};
  for (int i = 0; i < 3; ++i)
    if (sizes[i] < least[i]) {
      engine::log::Error("Could not read {}: \"{}\" holds {} entries, fewer than the {} the game uses", path, lists[i],
                         sizes[i], least[i]);
      return false;
    }
  return true;
}

}  // namespace

bool CheckEssentialAssets(std::string_view program) {
  const std::string folder = engine::files::AssetFolder();
  std::error_code ec;
  // With an error code passed in, a failed lookup returns false instead of throwing, and so ends
  // in the same message.
  if (!std::filesystem::is_directory(folder, ec)) {
    // A string_view need not end in a null, so its length is passed as the int precision that %.*s
    // expects.
    std::fprintf(stderr,
                 "%.*s: cannot find the game's data: the asset folder %s is not there (VELLMORA_ASSETS, when set, "
                 "names it)\n",
                 static_cast<int>(program.size()), program.data(), folder.c_str());
    return false;
  }
  for (const char* name : kEssentialStats)
    if (!StartupStep(program, std::string("cannot start without ") + name, [&] { return ReadsAsStats(name); }))
      return false;
  return StartupStep(program, std::string("cannot start without ") + engine::InputService::kBindingsFile, [] {
    engine::ActionMap bindings;
    // Keys nothing reads are for the input service to warn about, once, when it reads the same file.
    return bindings.LoadFile(engine::InputService::kBindingsFile, engine::json::UnknownKeys::kIgnore);
  });
}
