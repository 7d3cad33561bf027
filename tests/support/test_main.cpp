// Test entry point: quiet console log (tests read lines through a capture instead).
#include <gtest/gtest.h>

#include "platform/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::log::SetConsoleLevel(platform::log::Level::Error);
  return RUN_ALL_TESTS();
}
