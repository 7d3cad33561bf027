// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, Outcome& outcome, std::string& why) {
  outcome = Outcome::Failed;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    why = "cannot create the folder '" + folder + "': " + ec.message();
    return nullptr;
  }
  const std::string file = (std::filesystem::path(folder) / kFileName).string();
  // O_NOFOLLOW: a link put in its place never makes the app create or lock another file.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot open '" + file + "': " + std::strerror(errno);
    return nullptr;
  }
  // flock belongs to this open file: another process, or another open of the file in this
  // one, is refused, and the lock goes with the last descriptor when the process ends.
  int rc = 0;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      outcome = Outcome::InUse;
      why = "another copy of the app is using '" + folder + "'";
    } else {
      why = "cannot lock '" + file + "': " + std::strerror(error);
    }
    return nullptr;
  }
  outcome = Outcome::Taken;
  why.clear();
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
