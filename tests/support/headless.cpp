// Every test program runs headless: no display and no sound card, unless the caller asked for a driver. Tests
// read the game in Chinese, its own language, whatever the machine's locale.
#include <cstdlib>

#include "engine/data/texts.h"

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Texts::Get().Force(engine::Language::Chinese);
  return true;
}();
}  // namespace
