// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One app at a time on a data folder: a second lock of a folder in use is refused, whoever
// holds it, and the lock goes with its holder however that ends, a SIGKILL included.
#include "platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using platform::DataFolderLock;
using Outcome = DataFolderLock::Outcome;

std::unique_ptr<DataFolderLock> Take(const std::string& folder, Outcome& outcome) {
  std::string why;
  return DataFolderLock::Acquire(folder, outcome, why);
}

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  cbtest::TempDir dir;
  const std::string folder = (dir.path() / "album" / "data").string();  // made as needed
  Outcome first = Outcome::Failed, second = Outcome::Failed;
  auto held = Take(folder, first);
  ASSERT_TRUE(held);
  EXPECT_EQ(first, Outcome::Taken);
  EXPECT_FALSE(Take(folder, second));
  EXPECT_EQ(second, Outcome::InUse);
  // Another folder is another album.
  Outcome other = Outcome::Failed;
  EXPECT_TRUE(Take((dir.path() / "other").string(), other));
  held.reset();
  EXPECT_TRUE(Take(folder, second));
  EXPECT_EQ(second, Outcome::Taken);
}

TEST(DataFolderLock, AHolderKilledLeavesTheFolderFree) {
  cbtest::TempDir dir;
  const std::string folder = dir.path().string();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Outcome outcome = Outcome::Failed;
    std::string why;
    auto lock = DataFolderLock::Acquire(folder, outcome, why);
    const char byte = lock ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  ASSERT_EQ(byte, 1) << "the child could not take the lock";
  Outcome outcome = Outcome::Failed;
  EXPECT_FALSE(Take(folder, outcome));
  EXPECT_EQ(outcome, Outcome::InUse);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(Take(folder, outcome));
  EXPECT_EQ(outcome, Outcome::Taken);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockSaysWhy) {
  cbtest::TempDir dir;
  const std::filesystem::path file = dir.path() / "not-a-folder";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
  }
  Outcome outcome = Outcome::Taken;
  std::string why;
  EXPECT_FALSE(DataFolderLock::Acquire(file.string(), outcome, why));
  EXPECT_EQ(outcome, Outcome::Failed);
  EXPECT_NE(why.find(file.string()), std::string::npos) << why;
}

}  // namespace
