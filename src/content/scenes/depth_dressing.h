#pragma once
// The dungeon's look by depth: once the floor reached is known (on the frame the floor is built), the "Loop"
// takes its depth band's tile set and room walks, its light, its colour behind the walls, its music and the tint
// of its torches.
#include "dungeon/dungeon_setup.h"

class ChangeScene;
class SceneBegin;
namespace engine {
class Camera;
}

/// Dresses `floor` for its depth when `starter` builds it. `camera` and `change` (the exit, which plays the
/// music) may be null; they are left alone then.
void DressForDepth(SceneBegin& starter, const DungeonObjects& floor, engine::Camera* camera, ChangeScene* change);
