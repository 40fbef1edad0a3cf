// Generated floors carry their traps: spike plates on room floors and arrow launchers on top walls, placed by
// the prop placer under its usual rules.
#include <gtest/gtest.h>

#include "dungeon/dungeon_data.h"
#include "dungeon/room_data_extractor.h"
#include "engine/object/api.h"
#include "support/engine_fixture.h"

namespace {

class TrapPlacementTest : public testing_support::EngineTest {};

TEST_F(TrapPlacementTest, SpikesLieOnRoomFloorsAndLaunchersHangOnTopWalls) {
  int spikes = 0, launchers = 0;
  for (std::uint64_t seed : {5u, 11u}) {
    // Seeded before the load, so that the random draws made while the scene is built repeat for
    // the same seed.
    engine::Random::Seed(seed);
    engine::LogCapture log;
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(90);
    const DungeonData* data = engine::FindObjectOfType<DungeonData>();
    const RoomDataExtractor* walls = engine::FindObjectOfType<RoomDataExtractor>();
    ASSERT_TRUE(data && walls);
    for (const auto& room : *data->Rooms)
      for (const auto& ref : room->PropObjectReferences) {
        const engine::GameObject* prop = ref.get();
        // A reference is empty once its prop is gone, and such props are skipped.
        if (!prop) continue;
        const glm::vec3 p = prop->transform().position();
        // floor rounds downwards, which matters left of and below the origin: -0.5 belongs to cell
        // -1, while the cast alone would give 0.
        const glm::ivec2 cell(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
        if (prop->name() == "spike_trap") {
          ++spikes;
          EXPECT_TRUE(room->FloorTiles().Contains(cell)) << "seed " << seed;
        }
        if (prop->name() == "wall_launcher") {
          ++launchers;
          // Launchers are looked up among the top walls of the whole dungeon, spikes only in the
          // floor of their own room.
          EXPECT_TRUE(walls->upWallPosition.Contains(cell)) << "seed " << seed;
        }
      }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  }
  // Counted over both seeds together. Without these two checks a floor with no traps would pass
  // unnoticed.
  EXPECT_GT(spikes, 0);
  EXPECT_GT(launchers, 0);
}

}  // namespace
