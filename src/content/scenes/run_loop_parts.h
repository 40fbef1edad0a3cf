#pragma once
// What the hub and the dungeon both carry for the run loop: the save records, the scene-change trigger with
// its music, and the HUD.
namespace engine {
class GameObject;
}
struct HudObjects;
class ChangeScene;

/// The object tagged "data": the revive and best-floor records and the save manager.
engine::GameObject* BuildSaveRecords();
/// Makes `trigger` the scene change (tag "changeScene", a trigger box of `size`, a music source) fading `hud`'s
/// overlay. The scene gives it its music.
ChangeScene* MakeSceneChange(engine::GameObject& trigger, const HudObjects& hud, float size);
