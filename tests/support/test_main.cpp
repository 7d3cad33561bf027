// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point: quiet console log (tests read lines through a capture instead).
#include <gtest/gtest.h>

#include "platform/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::log::SetConsoleLevel(platform::log::Level::Error);
  return RUN_ALL_TESTS();
}
