#pragma once
// The economy's part of the run HUD: the gold label with its coin, the item page (counters and potion buttons),
// the attribute sheet, the weapon-set buttons that stay locked until unlocked, and the round interact button
// for touch screens. The HUD builds the areas; these calls fill them.
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
struct HudObjects;
class ItemManager;
class MoneyManager;

/// Makes `label` the gold label (a MoneyManager on its object).
MoneyManager* AttachGoldLabel(engine::Text& label);

/// Fills `page` with the six counters, the four large and small potions being buttons that drink one. The
/// ItemManager goes on `host` (an object that stays active while the page is closed, so the sheet stays
/// current); it writes the attribute sheet into `sheet` and opens `weaponSlots` as slots unlock.
/// The counters stand in `columns` columns of cells of `cell` canvas units.
ItemManager* FillItemPage(engine::Transform& page, engine::GameObject& host, engine::Text* sheet,
                          const std::vector<engine::Button*>& weaponSlots, glm::vec2 cell, int columns);

/// Where the interact button stands: left of the back jump and above the skill, clear of both hit areas.
inline constexpr glm::vec2 kInteractFromBottomRight{-284.0f, 224.0f};

/// The round interact button (the touch twin of E and the pad's A) calling `npcFunction`'s Function.
engine::Button* BuildInteractButton(engine::Transform& canvas, engine::GameObject& npcFunction,
                                    glm::vec2 fromBottomRight);

struct EconomyHud {
  MoneyManager* gold = nullptr;
  ItemManager* inventory = nullptr;
};

/// Fills the run HUD's economy areas: the gold label, the item page, the attribute sheet, and the weapon-set
/// buttons, which lock (a dimmed frame saying so) until the inventory opens them.
EconomyHud FillRunHud(const HudObjects& hud);
