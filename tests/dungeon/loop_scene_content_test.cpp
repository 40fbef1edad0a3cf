// The "Loop" scene as a player meets it: one furnished, populated floor, built once, that the player walks
// through without passing its walls.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "dungeon/agent_placer.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/object/tilemap.h"
#include "support/engine_fixture.h"

namespace {

// Both tests play the real scene from a fixed seed. Load seeds the generator, brings the scene up
// and keeps the dungeon record and the player for the test body to read. OnFloor judges a position
// by the painted tiles and not by colliders, so a collider that lets the player through shows up
// as a point without a tile.
class LoopSceneTest : public testing_support::EngineTest {
 protected:
  void Load(std::uint64_t seed) {
    // Seed and log capture come before the load: the floor's random draws then repeat for a given
    // seed, and errors logged during loading are caught too.
    engine::Random::Seed(seed);
    log = std::make_unique<engine::LogCapture>();
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(150);  // both room-ready firings and what follows them
    data = engine::FindObjectOfType<DungeonData>();
    player = engine::FindWithTag("Player");
    ASSERT_TRUE(data && player);
  }
  /// Painted floor or corridor under a world point.
  bool OnFloor(glm::vec2 p) const {
    // Either layer is enough. A layer that is absent or has no tiles component is passed over, so
    // with neither present the answer is false.
    for (const char* name : {"Floor", "Corridor"}) {
      const engine::GameObject* layer = engine::Engine::Get().scene().Find(name);
      const auto* tiles = layer ? layer->GetComponent<engine::TileLayer>() : nullptr;
      if (tiles && tiles->HasTile(tiles->WorldToCell(glm::vec3(p, 0.0f)))) return true;
    }
    return false;
  }
  std::unique_ptr<engine::LogCapture> log;
  DungeonData* data = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(LoopSceneTest, OneFurnishedPopulatedFloorWithTheStartRoomLeftFree) {
  Load(5);
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
  const auto& rooms = *data->Rooms;
  ASSERT_GE(rooms.size(), 3u);
  EXPECT_TRUE(rooms[0]->EnemiesInTheRoom.empty());
  std::size_t props = 0, enemies = 0;
  for (const auto& r : rooms) {
    props += r->PropObjectReferences.size();
    enemies += r->EnemiesInTheRoom.size();
  }
  EXPECT_GT(props, 20u);
  EXPECT_GT(enemies, 3u);
  EXPECT_TRUE(engine::FindWithTag("prop"));
  EXPECT_TRUE(OnFloor(glm::vec2(player->transform().position())));
  const auto built = data->Rooms;
  eng().RunFrames(60);
  EXPECT_EQ(data->Rooms, built);  // built once
}

TEST_F(LoopSceneTest, ThePlayerWalksButNotThroughWalls) {
  Load(9);
  auto* body = player->GetComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(body);
  const glm::vec2 start = body->position();
  auto script = std::make_shared<engine::InputScript>();
  std::int64_t frame = 0;
  // Each key is held for 150 frames of a 160-frame slot, which leaves 10 frames between keys. The
  // last D is down from frame 640 to 790, and the loop below runs all 800.
  for (SDL_Keycode key : {SDLK_d, SDLK_w, SDLK_a, SDLK_s, SDLK_d}) {
    script->At(frame).KeyDown(key).At(frame + 150).KeyUp(key);
    frame += 160;
  }
  engine::Input::service().Play(script);
  float farthest = 0.0f;
  for (std::int64_t f = 0; f < frame; ++f) {
    eng().RunFrame();
    if (eng().activeSceneName() != "Loop") break;  // the walk found the stairs: the floor and its body are gone
    farthest = std::max(farthest, glm::length(body->position() - start));
    ASSERT_TRUE(OnFloor(body->position()))
        << "frame " << f << " at " << body->position().x << ", " << body->position().y;
  }
  // A player who never moved would pass the floor check on every frame, so the walk must also get
  // somewhere.
  EXPECT_GT(farthest, 2.0f);
}

}  // namespace
