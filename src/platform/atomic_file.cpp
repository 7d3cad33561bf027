#include "platform/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

constexpr int kMaxSequence = 9999;

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Gives the temporary file the final name unless that name is taken: EEXIST when it is.
int LinkNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a hard link fails the same way on a taken
  // name, and the temporary name is dropped after.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

void Failed(NewFile& out, const std::string& what, int error) {
  out.diskFull = error == ENOSPC || error == EDQUOT;
  out.error = out.diskFull ? what + ": the disk is full" : what + ": " + std::strerror(error);
}

}  // namespace

bool IsPlainPathComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string NumberedName(std::string_view name, int n) {
  if (n <= 1) return std::string(name);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return fmt::format("{}-{}", name, n);
  return fmt::format("{}-{}{}", name.substr(0, dot), n, name.substr(dot));
}

NewFile WriteNewFile(const std::filesystem::path& folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  NewFile out;
  if (!IsPlainPathComponent(name)) {
    out.error = "the name must be a plain file name, without '/'";
    return out;
  }
  if (name.size() > kMaxFileNameBytes) {
    out.error = fmt::format("the name is longer than {} bytes", kMaxFileNameBytes);
    return out;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Failed(out, fmt::format("cannot create the folder '{}'", folder.string()), ec.value());
    return out;
  }

  std::string temporary = (folder / fmt::format(".{}.tmp-XXXXXX", name)).string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    Failed(out, fmt::format("cannot write in '{}'", folder.string()), errno);
    return out;
  }
  int error = WriteAll(fd, bytes) && fsync(fd) == 0 ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    Failed(out, fmt::format("cannot write '{}'", (folder / name).string()), error);
    unlink(temporary.c_str());
    return out;
  }

  for (int n = 1; n <= kMaxSequence; ++n) {
    const std::string target = (folder / NumberedName(name, n)).string();
    const int rc = LinkNoReplace(temporary, target);
    if (rc == EEXIST) continue;
    if (rc != 0) {
      Failed(out, fmt::format("cannot name the file '{}'", target), rc);
      unlink(temporary.c_str());
      return out;
    }
    // The new name is on the disk too once the folder is synced.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
    out.written = true;
    out.path = target;
    return out;
  }
  unlink(temporary.c_str());
  out.error = fmt::format("every name from '{}' to '{}' is taken", name, NumberedName(name, kMaxSequence));
  return out;
}

}  // namespace platform
