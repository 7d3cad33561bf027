// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// DataFolderLock: one app at a time on a data folder. Acquire takes an exclusive lock on the
// file "colouring-book.lock" in the folder and holds it as long as the object lives; the
// operating system lets go of it when the process ends in any way (a crash, SIGKILL), so a
// folder is never left locked. A second app on the same folder is refused before it reads
// or writes anything there. The lock file is empty and stays; it is not inherited by
// programs the app starts.
#pragma once

#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  enum class Outcome { Taken, InUse, Failed };

  // Takes the lock of folder (made if missing). InUse: another running app holds it.
  // Failed: the lock file cannot be made or locked (why says what went wrong); the caller
  // decides whether to go on without it.
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, Outcome& outcome, std::string& why);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "colouring-book.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace platform
