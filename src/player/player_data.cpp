#include "player/player_data.h"

#include "engine/data/json_file.h"

std::shared_ptr<const PlayerData> PlayerData::Load() {
  static const std::shared_ptr<const PlayerData> data = [] {
    auto d = std::make_shared<PlayerData>();
    engine::json::LoadAsset("data/player/PlayerData.json", *d);
    return d;
  }();
  return data;
}
