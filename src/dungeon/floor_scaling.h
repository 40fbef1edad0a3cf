#pragma once
// Floor scaling: placed enemies grow stronger the deeper the player is. Shared by the room placer and the spawn
// spots.
class BaseStats;
namespace engine {
class GameObject;
}

/// Difficulty steps of a floor: the floor value truncated and clamped to 1..100.
int FloorScalingSteps(float floor);
/// Move speed of a placed enemy on a floor: 2 below floor 50, 3 below 100, 4 from 100 on.
float FloorMoveSpeed(float floor);

/// Poise (BuffAttribute 0) and every BaseAttribute but move speed: current and maximum := current +
/// attCoefficient × steps. Move speed (BaseAttribute 11): current and maximum := FloorMoveSpeed. Records the
/// lists do not have are left alone.
void ApplyFloorScaling(BaseStats& stats, float floor);
/// The same on the attribute lists found on the enemy or its children; false when it has none.
bool ApplyFloorScaling(engine::GameObject& enemy, float floor);
