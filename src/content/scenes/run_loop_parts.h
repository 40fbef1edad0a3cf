#pragma once
// What the hub and the dungeon both carry for the run loop: the save records, the scene-change trigger with
// its music, and the HUD.
namespace engine {
class GameObject;
}
struct HudObjects;

/// The object tagged "data": the revive and best-floor records and the save manager.
engine::GameObject* BuildSaveRecords();
/// Makes `trigger` the scene change (tag "changeScene", a trigger box of `size`, music) fading `hud`'s overlay.
void MakeSceneChange(engine::GameObject& trigger, const HudObjects& hud, float size);
