#pragma once
// The attack inputs a player has, as indices into PlayerInputHandler::AttackInputs.
enum CombatInputs { primary = 0, secondary = 1, skill = 2 };
