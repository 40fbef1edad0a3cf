#pragma once
// The game's data assets (the tuning files below assets/data), each read once and shared read-only. The engine
// keeps the store, so a fresh engine (each test, each simulator run) reads the files again.
#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/data/json_file.h"

namespace engine {

/// A data asset type that reads itself: `static std::shared_ptr<const T> ReadAsset(std::string_view name,
/// json::UnknownKeys unknownKeys)` gives the asset `name`, or what stands for it when the file is missing or broken
/// (nullptr or defaults, with the reason logged), and treats keys no field takes as `unknownKeys` says.
template <class T>
concept ReadsItself = requires(std::string_view name, json::UnknownKeys unknownKeys) {
  { T::ReadAsset(name, unknownKeys) } -> std::convertible_to<std::shared_ptr<const T>>;
};

/// A type the store can read: one that reads itself, or a plain record (Fields), read from the file `name` below the
/// asset folder and keeping its defaults where the file is missing or broken.
template <class T>
concept Asset = ReadsItself<T> ||(json::Record<T>&& std::default_initializable<T>);

class Assets {
 public:
  /// The store of the running engine.
  static Assets& Current();

  /// Asset `name` of type T, read on first use and shared from then on. What the reader gave for a missing or
  /// broken file is kept as well: the file is not read again (nor its error logged twice) by this engine.
  template <Asset T>
  std::shared_ptr<const T> Get(std::string_view name);

  /// What readers do with a key no field takes: warn (the game, by default), refuse (the content check), ignore.
  json::UnknownKeys unknownKeys() const { return unknownKeys_; }
  void SetUnknownKeys(json::UnknownKeys unknownKeys) { unknownKeys_ = unknownKeys; }
  /// Forgets every asset read so far; the next Get reads its file again (tests that rewrite data files).
  void Clear() { loaded_.clear(); }
  /// How many assets have been read (missing or broken ones included).
  std::size_t size() const { return loaded_.size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<Key, std::shared_ptr<const void>> loaded_;
  json::UnknownKeys unknownKeys_ = json::UnknownKeys::kWarn;
};

/// Asset `name` of type T from the running engine's store: `engine::GetAsset<WeaponDataSO>("sword")`.
template <Asset T>
std::shared_ptr<const T> GetAsset(std::string_view name) {
  return Assets::Current().Get<T>(name);
}

template <Asset T>
std::shared_ptr<const T> Assets::Get(std::string_view name) {
  Key key{std::type_index(typeid(T)), std::string(name)};
  if (const auto it = loaded_.find(key); it != loaded_.end()) return std::static_pointer_cast<const T>(it->second);
  std::shared_ptr<const T> asset;
  if constexpr (ReadsItself<T>) {
    asset = T::ReadAsset(name, unknownKeys_);
  } else {
    auto record = std::make_shared<T>();
    json::LoadAsset(name, *record, unknownKeys_);
    asset = std::move(record);
  }
  // A reader may have asked for other assets meanwhile (a furnishing reads its props); the map keeps them apart.
  loaded_.insert_or_assign(std::move(key), asset);
  return asset;
}

}  // namespace engine
