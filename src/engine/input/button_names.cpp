/*
 * Translates key and controller codes into SDL's names and into the labels a player sees. The two
 * triggers are axes to SDL but get button codes here, so the pad functions sort them out before
 * asking SDL about a button. Names convert both ways, while labels are for display only.
 */
#include "engine/input/button_names.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include "engine/data/texts.h"

namespace engine {

std::string KeyLabel(int key) {
  if (key == SDLK_UNKNOWN) return "—";
  if (key == SDLK_ESCAPE) return "Esc";
  if (key == SDLK_RETURN) return Tr("key.return");
  if (key == SDLK_SPACE) return Tr("key.space");
  return SDL_GetKeyName(key);
}

// The header writes the number out without including SDL, so this stops the build if SDL's button
// count differs and a trigger code would collide with a real button.
static_assert(kLeftTriggerButton == SDL_CONTROLLER_BUTTON_MAX, "trigger codes follow SDL's buttons");

int TriggerAxisOf(int padButton) {
  if (padButton == kLeftTriggerButton) return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  if (padButton == kRightTriggerButton) return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return -1;
}

int TriggerButtonOf(int axis) {
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return kLeftTriggerButton;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return kRightTriggerButton;
  return -1;
}

// A code SDL has no name for leaves the pointer null, which must not reach the std::string
// constructor.
std::string PadButtonName(int padButton) {
  const char* name = nullptr;
  if (const int axis = TriggerAxisOf(padButton); axis >= 0)
    name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
  else if (padButton >= 0)
    name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(padButton));
  return name ? name : "";
}

// "lefttrigger" is found as an axis and gives 21. "leftx" is an axis but no trigger, so it goes on
// to the button lookup and gives -1, while "a" gives 0.
int PadButtonFromName(const std::string& name) {
  if (const int trigger = TriggerButtonOf(SDL_GameControllerGetAxisFromString(name.c_str())); trigger >= 0)
    return trigger;
  return SDL_GameControllerGetButtonFromString(name.c_str());
}

std::string PadButtonLabel(int button) {
  if (button == kLeftTriggerButton) return "LT";
  if (button == kRightTriggerButton) return "RT";
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RS";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Tr("pad.dpadUp");
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Tr("pad.dpadDown");
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Tr("pad.dpadLeft");
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Tr("pad.dpadRight");
    default: break;
  }
  // Buttons without a label above fall back to SDL's own name.
  if (button < 0) return "—";
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "—";
}

}  // namespace engine
