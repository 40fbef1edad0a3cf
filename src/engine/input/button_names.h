#pragma once
// How a player reads a key or a game-pad button on screen: the settings' key table, the guide's tips.
#include <string>

namespace engine {

/// Pad "button" codes past SDL's own buttons for the two triggers pressed past half their travel, so that the
/// settings move a trigger like any button.
inline constexpr int kLeftTriggerButton = 21;  // SDL_CONTROLLER_BUTTON_MAX
inline constexpr int kRightTriggerButton = kLeftTriggerButton + 1;
/// The trigger axis a pad code stands for (SDL_CONTROLLER_AXIS_TRIGGERLEFT or _TRIGGERRIGHT), or -1 for a button;
/// and back: the code of a trigger axis, or -1 for another axis.
int TriggerAxisOf(int padButton);
int TriggerButtonOf(int axis);
/// A pad code's name as SDL writes it ("a", "leftshoulder", "lefttrigger"), or nothing; and back (-1: none).
std::string PadButtonName(int padButton);
int PadButtonFromName(const std::string& name);

/// A key as the screen writes it ("J", "Esc", "回车"; "—" for none).
std::string KeyLabel(int key);
/// A controller button as the screen writes it ("X", "LB", "十字上"; "—" for none).
std::string PadButtonLabel(int button);

}  // namespace engine
