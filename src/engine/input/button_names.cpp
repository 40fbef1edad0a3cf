#include "engine/input/button_names.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

namespace engine {

std::string KeyLabel(int key) {
  if (key == SDLK_UNKNOWN) return "—";
  if (key == SDLK_ESCAPE) return "Esc";
  if (key == SDLK_RETURN) return "回车";
  if (key == SDLK_SPACE) return "空格";
  return SDL_GetKeyName(key);
}

std::string PadButtonLabel(int button) {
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
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "十字上";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "十字下";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "十字左";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "十字右";
    default: break;
  }
  if (button < 0) return "—";
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "—";
}

}  // namespace engine
