#pragma once
// The player's attributes as the economy finds them: the BaseStats on the object tagged "GameData".
class BaseStats;

/// The player's BaseStats, or null with one error naming `who` (the component that needed them) when the scene
/// has no "GameData" object carrying them.
BaseStats* FindPlayerStats(const char* who);
