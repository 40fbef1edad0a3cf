// The main of the test programs that build content by name: headless, the content registered, then every test.
#include <gtest/gtest.h>

#include "content/content.h"
#include "headless.h"

int main(int argc, char** argv) {
  testing_support::GoHeadless();
  content::RegisterAll();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
