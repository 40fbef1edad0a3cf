#include "dungeon/scene_begin.h"

#include "dungeon/room_first_dungeon_generator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

void SceneBegin::Update() {
  if (isCreat || !engine::Engine::Get().scene().isLoaded()) return;
  isCreat = true;
  if (!roomFirstDungeonGeneratorroom) {
    engine::log::Error("SceneBegin on {0} has no room-first generator to build the dungeon with", name());
    return;
  }
  OnBuilding.Invoke();
  roomFirstDungeonGeneratorroom->GenerateDungeon();
}
