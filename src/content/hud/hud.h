#pragma once
// The HUD of the hub and the dungeon: bars, floor label, touch controls (landscape: joystick lower left,
// attack, skill and back jump lower right, the panel buttons along the top), the inventory area, the panels,
// the revive prompt, the pause menu and the fade overlay. Every button has a key or game-pad shortcut that
// presses it as a finger would.
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIHpBar;

struct HudObjects {
  UIHpBar* bar = nullptr;
  engine::GameObject* canvas = nullptr;
  /// The full-screen black overlay the scene change fades.
  engine::Image* backImage = nullptr;
  /// Where the countdown label goes (top centre); the dungeon fills it.
  engine::GameObject* timerArea = nullptr;
  /// The gold label and the inventory's item page: the economy fills them.
  engine::Text* goldLabel = nullptr;
  engine::GameObject* itemPage = nullptr;
  /// The inventory area holding both pages; it stays active whichever page shows.
  engine::GameObject* inventoryPanel = nullptr;
  /// The weapon page's five weapon-set buttons, 1 to 5 (the inventory enables the unlocked ones).
  std::vector<engine::Button*> weaponSets;
  /// A full-screen layer under the panels, the menu and the revive prompt, for buttons a scene adds itself.
  engine::GameObject* sceneButtons = nullptr;
  /// The attribute panel's sheet, written by the inventory.
  engine::Text* attributeSheet = nullptr;
};

/// Builds the HUD for `player` (whose input handler it takes over) and a corner map of the scene.
HudObjects BuildHud(engine::GameObject& player);
