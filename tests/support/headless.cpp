// Every test program runs headless: no display and no sound card, unless the caller asked for a driver. Tests
// read the game in Chinese, its own language, whatever the machine's locale.
#include "headless.h"

#include <cstdlib>

#include "engine/data/texts.h"

namespace testing_support {

void GoHeadless() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Texts::Get().Force(engine::Language::Chinese);
}

}  // namespace testing_support
