#pragma once
// SceneBegin: the dungeon starter. It builds the floor once, on the first frame the dungeon scene is loaded.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/event.h"

class RoomFirstDungeonGenerator;

class SceneBegin : public engine::Component {
 public:
  /// The scene's room-first generator.
  engine::Ref<RoomFirstDungeonGenerator> roomFirstDungeonGeneratorroom;
  /// True once the dungeon was built.
  bool isCreat = false;
  /// Raised once, on that frame, just before the floor is generated: the scene dresses the floor for its depth
  /// here, once the player's attributes (and so the floor reached) are loaded.
  engine::Event<> OnBuilding;

 protected:
  void Update() override;
};
