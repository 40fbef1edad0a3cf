#pragma once
// The economy's part of a HUD: the gold label, the inventory panel (counters, potion buttons, attribute sheet,
// weapon slots) with the bag button that opens it, and the round interact button for touch screens.
namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class ItemManager;
class MoneyManager;

struct EconomyHud {
  MoneyManager* gold = nullptr;
  ItemManager* inventory = nullptr;
  engine::Button* bagButton = nullptr;
  engine::Button* interactButton = nullptr;
};

/// Builds all of it on a screen-space canvas. `npcFunction` is the object whose NpcFunction the interact button
/// calls (none: no interact button).
EconomyHud BuildEconomyHud(engine::Transform& canvas, engine::GameObject* npcFunction);
