// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string Size(std::uint64_t bytes) {
  if (bytes >= (std::uint64_t{1} << 20)) return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1 << 20));
  if (bytes >= 1024) return fmt::format("{:.1f} KB", static_cast<double>(bytes) / 1024);
  return fmt::format("{} bytes", bytes);
}

// What a file that is not regular is, in words.
std::string Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

bool Fits(const struct stat& st, std::size_t maxBytes, std::string& why) {
  if (!S_ISREG(st.st_mode)) {
    why = Kind(st.st_mode);
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    why = fmt::format("it is {}, more than the {} allowed", Size(static_cast<std::uint64_t>(st.st_size)),
                      Size(maxBytes));
    return false;
  }
  return true;
}

std::string Failure(int error) {
  if (error == ENOENT || error == ENOTDIR) return "it does not exist";
  return std::strerror(error);
}

}  // namespace

bool CheckRegularFile(const std::string& path, std::size_t maxBytes, std::string& why) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    why = "it names no file";
    return false;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    why = Failure(errno);
    return false;
  }
  return Fits(st, maxBytes, why);
}

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& why) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    why = "it names no file";
    return false;
  }
  // Not blocking: opening a pipe would otherwise wait for a writer that never comes. What
  // was opened is checked, so a file swapped after a look cannot slip through.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = Failure(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 ? Fits(st, maxBytes, why) : (why = Failure(errno), false);
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (ok && done < out.size()) {
      const ssize_t n = read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = Failure(errno);
        ok = false;
      } else if (n == 0) {
        out.resize(done);  // it shrank while being read: what is there is what it holds
        break;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
  }
  close(fd);
  if (!ok) out.clear();
  return ok;
}

}  // namespace platform
