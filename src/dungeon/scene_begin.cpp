/*
 * Waits in its frame update for the scene to load, then triggers a single dungeon build.
 */
#include "dungeon/scene_begin.h"

#include "dungeon/room_first_dungeon_generator.h"
#include "engine/object/engine.h"
#include "engine/base/log.h"
#include "engine/object/scene.h"

void SceneBegin::Update() {
  if (isCreat || !engine::Engine::Get().scene().isLoaded()) return;
  // Set before the generator check, so a missing generator is logged once, not every frame, and is
  // not retried.
  isCreat = true;
  if (!roomFirstDungeonGeneratorroom) {
    engine::log::Error("SceneBegin on {0} has no room-first generator to build the dungeon with", name());
    return;
  }
  OnBuilding.Invoke();
  roomFirstDungeonGeneratorroom->GenerateDungeon();
}
