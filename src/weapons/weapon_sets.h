#pragma once
// Weapon sets: the attack weapon and the skill weapon switch together, to the same choice of their generators.

/// Rebuilds the generator on the object tagged "Weapon" and the one on the object tagged "SkillWeapon" from their
/// choice `button` (1 to 5: `data` .. `data4`). Only while neither weapon is in an attack; a choice that either
/// generator lacks (its file failed to load and has been reported) leaves both as they are. True if switched.
bool SwitchWeaponSet(int button);
