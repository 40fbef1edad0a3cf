// The dungeon starter builds the floor once, on the first frame of a loaded scene.
#include <gtest/gtest.h>

#include "dungeon/dungeon_data.h"
#include "dungeon/scene_begin.h"
#include "dungeon_fixture.h"
#include "engine/object/scene.h"

namespace {

TEST(SceneBeginTest, BuildsTheDungeonOnceOnTheFirstLoadedFrame) {
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(3);
  // Static, so the scene builder can fill it without a capture and the test can read it after the
  // load.
  static DungeonObjects floor;
  engine::SceneRegistry::Register("SceneBeginTest", [](engine::Scene&) {
    floor = CreateDungeonObjects(dungeon_testing::OneTileEach());
    floor.generator->player = engine::CreateGameObject("Player");
    floor.generator->changeScene = engine::CreateGameObject("Exit");
    engine::CreateGameObject("SceneBegin")->AddComponent<SceneBegin>()->roomFirstDungeonGeneratorroom = floor.generator;
  });
  ASSERT_TRUE(eng.LoadSceneNow("SceneBeginTest"));
  // Loading only creates the objects; the floor is still empty until the first frame runs.
  EXPECT_TRUE(floor.dungeonData->Rooms->empty() && floor.dungeonData->Path->empty());
  eng.RunFrame();
  ASSERT_FALSE(floor.dungeonData->Path->empty());
  const auto builtRooms = floor.dungeonData->Rooms;  // a rebuild would swap in a new list
  // Half a second of further frames, in which a starter that did not remember its work would build
  // again.
  eng.RunFrames(30);
  EXPECT_EQ(floor.dungeonData->Rooms, builtRooms);
  EXPECT_TRUE(engine::FindObjectOfType<SceneBegin>()->isCreat);
  // Leaves a new engine for the next test. The object pointers kept in the static floor must not
  // be used after this.
  engine::Engine::Reset();
}

TEST(SceneBeginTest, WithoutAGeneratorItSaysSoOnce) {
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::SceneRegistry::Register(
      "SceneBeginAlone", [](engine::Scene&) { engine::CreateGameObject("Starter")->AddComponent<SceneBegin>(); });
  // The capture starts before the load, so it catches the message whether it comes during loading
  // or in a frame.
  engine::LogCapture log;
  ASSERT_TRUE(eng.LoadSceneNow("SceneBeginAlone"));
  eng.RunFrames(5);
  // Five frames have run, so a count of exactly 1 shows the error is not repeated on each frame.
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "SceneBegin on Starter has no room-first generator to build the dungeon with"),
      1);
  engine::Engine::Reset();
}

}  // namespace
