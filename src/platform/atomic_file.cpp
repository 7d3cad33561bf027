// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

constexpr int kMaxSequence = 9999;
// Shared by WriteTemporary and IsTemporaryFileName: the maker and the recogniser of these names
// must agree on the mark and on the length of the random part.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkostemp

// write may take only part of the bytes, so the loop goes on from done. On failure errno holds the
// reason for the caller; a write of 0 bytes sets none, hence EIO. Empty input succeeds without a
// write.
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
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither that rename nor hard links, and one thread alone
  // writes it: a name free now is still free at the rename.
  if (access(to.c_str(), F_OK) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a hard link fails the same way on a taken
  // name, and the temporary name is dropped after.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
#endif
}

// The new name is on the disk too once the folder is synced.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty folder is the current directory, as parent_path() gives for a bare "a.png". A failure
  // here is not reported, because the file already has its final name.
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

void Failed(NewFile& out, const std::string& what, int error) {
  // A used-up quota counts as a full disk too, so callers need to test only diskFull.
  out.diskFull = error == ENOSPC || error == EDQUOT;
  out.error = out.diskFull ? what + ": the disk is full" : what + ": " + std::strerror(error);
}

bool MakeFolder(const std::filesystem::path& folder, NewFile& out) {
  std::error_code ec;
  // create_directories reports an error for an empty path, so the current directory is skipped.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) Failed(out, fmt::format("cannot create the folder '{}'", folder.string()), ec.value());
  return !ec;
}

// The process's umask, read without changing it (umask() sets it as it reads it, which another
// thread creating a file at that moment would feel).
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  return 022;
}

// Writes bytes, synced, under a fresh temporary name for name in folder, locked while it is
// written; its path, or empty with out's error set.
std::string WriteTemporary(const std::filesystem::path& folder, std::string_view name,
                           std::span<const std::uint8_t> bytes, mode_t mode, NewFile& out) {
  // The temporary name stays within a file name's 255 bytes whatever the final name is.
  const std::string_view stem = name.substr(0, kMaxFileNameBytes);
  std::string temporary = (folder / fmt::format(".{}{}XXXXXX", stem, kTemporaryMark)).string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    Failed(out, fmt::format("cannot write in '{}'", folder.empty() ? "." : folder.string()), errno);
    return {};
  }
  flock(fd, LOCK_EX);
  // The file gets the asked permissions as a file the user creates would: the umask applies.
  int error = fchmod(fd, mode & ~CurrentUmask()) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0 ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    Failed(out, fmt::format("cannot write '{}'", (folder / name).string()), error);
    unlink(temporary.c_str());
    return {};
  }
  return temporary;
}

}  // namespace

bool IsPlainPathComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string NumberedName(std::string_view name, int n, Numbering numbering) {
  if (n <= 1) return std::string(name);
  const std::string number = numbering == Numbering::Dash ? fmt::format("-{}", n) : fmt::format(" ({})", n);
  // The number goes before the last dot: "a.b.png" with n = 2 becomes "a.b-2.png". A leading dot
  // does not start an extension, so ".hidden" becomes ".hidden-2".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return fmt::format("{}{}", name, number);
  return fmt::format("{}{}{}", name.substr(0, dot), number, name.substr(dot));
}

NewFile WriteNewFile(const std::filesystem::path& folder, std::string_view name, std::span<const std::uint8_t> bytes,
                     const NewFileOptions& options) {
  NewFile out;
  if (!IsPlainPathComponent(name)) {
    out.error = "the name must be a plain file name, without '/'";
    return out;
  }
  if (name.size() > kMaxFileNameBytes) {
    out.error = fmt::format("the name is longer than {} bytes", kMaxFileNameBytes);
    return out;
  }
  if (!MakeFolder(folder, out)) return out;
  const std::string temporary = WriteTemporary(folder, name, bytes, options.mode, out);
  if (temporary.empty()) return out;

  // The bytes are written once and only the naming is repeated. Trying each name, rather than
  // first checking that it is free, leaves no gap in which another process could take it and be
  // overwritten.
  for (int n = 1; n <= kMaxSequence; ++n) {
    const std::string target = (folder / NumberedName(name, n, options.numbering)).string();
    const int rc = LinkNoReplace(temporary, target);
    if (rc == EEXIST) continue;
    if (rc != 0) {
      Failed(out, fmt::format("cannot name the file '{}'", target), rc);
      unlink(temporary.c_str());
      return out;
    }
    SyncFolder(folder);
    out.written = true;
    out.path = target;
    return out;
  }
  unlink(temporary.c_str());
  out.error = fmt::format("every name from '{}' to '{}' is taken", name,
                          NumberedName(name, kMaxSequence, options.numbering));
  return out;
}

NewFile ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  NewFile out;
  const std::string name = path.filename().string();
  if (!IsPlainPathComponent(name) || path.native().find('\0') != std::string::npos) {
    out.error = fmt::format("cannot write '{}': it does not name a file", path.string());
    return out;
  }
  const std::filesystem::path folder = path.parent_path();
  if (!MakeFolder(folder, out)) return out;
  const std::string temporary = WriteTemporary(folder, name, bytes, 0666, out);
  if (temporary.empty()) return out;
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    Failed(out, fmt::format("cannot write '{}'", path.string()), errno);
    unlink(temporary.c_str());
    return out;
  }
  SyncFolder(folder);
  out.written = true;
  out.path = path.string();
  return out;
}

bool IsTemporaryFileName(std::string_view name) {
  // The shortest match has 13 characters: the dot, one of the name, five of the mark and six
  // random ones, as in ".a.tmp-Ab12Cd". The mark is looked for at a fixed distance from the end,
  // so a final name that contains ".tmp-" itself causes no confusion.
  if (name.size() < 1 + 1 + kTemporaryMark.size() + kRandomPart || name.front() != '.') return false;
  const std::size_t mark = name.size() - kRandomPart - kTemporaryMark.size();
  if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (char c : name.substr(name.size() - kRandomPart))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

namespace {

int RemoveLeftoversIn(const std::filesystem::path& folder, int depth) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    // Links are not followed, so the walk does not leave the folder through a linked directory,
    // and a link is not taken for a leftover.
    const std::filesystem::file_status status = it->symlink_status(entryError);
    if (entryError) continue;
    if (std::filesystem::is_directory(status)) {
      // Depth 0 means this folder alone; each level down uses up one.
      if (depth > 0) removed += RemoveLeftoversIn(it->path(), depth - 1);
      continue;
    }
    if (!std::filesystem::is_regular_file(status) || !IsTemporaryFileName(it->path().filename().string())) continue;
    // A write still going on holds the lock; a killed one let go of it when it died.
    const int fd = open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    // LOCK_NB makes a held lock fail at once instead of waiting for the writer. The unlink happens
    // while this lock is held, and close then releases it.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(it->path().c_str()) == 0) ++removed;
    close(fd);
  }
  return removed;
}

}  // namespace

int RemoveLeftoverFiles(const std::filesystem::path& folder, int depth) {
  const int removed = RemoveLeftoversIn(folder, depth);
  if (removed > 0)
    log::Info(fmt::format("Removed {} unfinished file(s) that an interrupted write left in '{}'", removed,
                          folder.string()));
  return removed;
}

}  // namespace platform
