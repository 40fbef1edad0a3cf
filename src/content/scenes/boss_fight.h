#pragma once
// The boss fight at the end of every fifth floor, as the dungeon scene has it: the boss in the exit's room, the
// stairs sealed while it lives, its bar on the HUD, and once it falls the seal breaks (a sound and a notice), a
// reward chest appears beside it and the player picks one of three rewards.
struct FurnishingObjects;
struct HudObjects;
namespace engine {
class GameObject;
}

/// Builds the boss room and its HUD parts for the floor being furnished by `furnishing`; `exit` is the floor's
/// scene-change trigger.
void BuildBossFight(const FurnishingObjects& furnishing, engine::GameObject& exit, const HudObjects& hud);
