#pragma once
// The settings screen of the HUD: volumes, UI scale, window mode and the key and controller-button table, in
// the panels' style with Chinese labels. It opens from the pause menu and goes back to it.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// Builds the screen (hidden) under `canvas`; its buttons call the HUD object's operations for the way back.
engine::GameObject* BuildSettingsScreen(engine::Transform& canvas, engine::GameObject& hud);
