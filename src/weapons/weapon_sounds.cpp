/*
 * Resolves sound names from a shared map first and from asset files second, so a registered clip
 * wins over a file of the same name.
 */
#include "weapons/weapon_sounds.h"

#include <map>

#include "engine/data/files.h"

namespace {
std::map<std::string, engine::AudioClipPtr, std::less<>>& Clips() {
  // Created on first call, so Register also works during static initialisation.
  static std::map<std::string, engine::AudioClipPtr, std::less<>> clips;
  return clips;
}
}  // namespace

void WeaponSounds::Register(std::string name, engine::AudioClipPtr clip) { Clips()[std::move(name)] = std::move(clip); }

engine::AudioClipPtr WeaponSounds::Find(std::string_view name) {
  if (auto it = Clips().find(name); it != Clips().end()) return it->second;
  if ((name.ends_with(".wav") || name.ends_with(".ogg")) && engine::files::IsAssetName(name)) {
    const std::string path = engine::files::AssetPath(name);
    // The clip is not added to the map.
    if (engine::files::Exists(path)) return engine::AudioClip::FromFile(path);
  }
  return nullptr;
}
