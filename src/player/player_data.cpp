/*
 * Ties the tuning struct to its one asset path.
 */
#include "player/player_data.h"

#include "engine/data/assets.h"

std::shared_ptr<const PlayerData> PlayerData::Load() {
  return engine::GetAsset<PlayerData>("data/player/PlayerData.json");
}
