#pragma once
// What every test program does before its first test (its main calls it).

namespace testing_support {

/// No display and no sound card unless the environment names a driver, and the game's texts in Chinese.
void GoHeadless();

}  // namespace testing_support
