#pragma once
// A picture of what a headless run left behind: the scene, the player and every enemy (members in the README).
#include <string>

#include <nlohmann/json.hpp>

/// The state of the active scene now.
nlohmann::ordered_json StateDump();
/// Writes StateDump() to `path`, pretty printed; false (logged) when the file cannot be written.
bool WriteStateDump(const std::string& path);
