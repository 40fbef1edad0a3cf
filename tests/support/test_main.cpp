// The main of the test programs below content: headless, then every test.
#include <gtest/gtest.h>

#include "headless.h"

int main(int argc, char** argv) {
  testing_support::GoHeadless();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
