#pragma once
// How a player reads a key or a game-pad button on screen: the settings' key table, the guide's tips.
#include <string>

namespace engine {

/// A key as the screen writes it ("J", "Esc", "回车"; "—" for none).
std::string KeyLabel(int key);
/// A controller button as the screen writes it ("X", "LB", "十字上"; "—" for none).
std::string PadButtonLabel(int button);

}  // namespace engine
