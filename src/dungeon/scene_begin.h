#pragma once
// SceneBegin: the dungeon starter. It builds the floor once, on the first frame the dungeon scene is loaded.
#include "engine/object/component.h"
#include "engine/object/object.h"

class RoomFirstDungeonGenerator;

class SceneBegin : public engine::Component {
 public:
  /// The scene's room-first generator.
  engine::Ref<RoomFirstDungeonGenerator> roomFirstDungeonGeneratorroom;
  /// True once the dungeon was built.
  bool isCreat = false;

 protected:
  void Update() override;
};
