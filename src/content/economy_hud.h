#pragma once
// The economy's part of a HUD: the gold label, the item page (counters and potion buttons), the attribute sheet,
// the weapon-slot buttons that unlocking opens, and the round interact button for touch screens. A HUD that
// has its own areas for these hands them to the Attach/Fill calls; the market builds them all itself.
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class ItemManager;
class MoneyManager;

/// Makes `label` the gold label (a MoneyManager on its object).
MoneyManager* AttachGoldLabel(engine::Text& label);

/// Fills `page` with the six counters, the four large and small potions being buttons that drink one. The
/// ItemManager goes on `host` (an object that stays active while the page is closed, so the sheet stays
/// current); it writes the attribute sheet into `sheet` and opens `weaponSlots` as slots unlock.
/// `columnWidth` and `rowHeight` lay the counters out in two columns, in canvas units.
ItemManager* FillItemPage(engine::Transform& page, engine::GameObject& host, engine::Text* sheet,
                          const std::vector<engine::Button*>& weaponSlots, glm::vec2 cell = {128.0f, 62.0f});

/// The round interact button (the touch twin of E and the pad's A) calling `npcFunction`'s Function.
engine::Button* BuildInteractButton(engine::Transform& canvas, engine::GameObject& npcFunction,
                                    glm::vec2 fromBottomRight = {-250.0f, 300.0f});

struct EconomyHud {
  MoneyManager* gold = nullptr;
  ItemManager* inventory = nullptr;
  engine::Button* bagButton = nullptr;
  engine::Button* interactButton = nullptr;
};

/// All of it on a screen-space canvas of its own making: gold label, a bag button opening an inventory panel
/// (counters, weapon slots, attribute sheet) and, when `npcFunction` is given, the interact button.
EconomyHud BuildEconomyHud(engine::Transform& canvas, engine::GameObject* npcFunction);
