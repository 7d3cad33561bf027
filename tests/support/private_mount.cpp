// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/private_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace cbtest {
namespace {

// Runs a test body in a forked child with its own mount namespace and a tmpfs mounted there. The
// child enters the namespace, mounts, runs the body and sends one report through a pipe: SKIP with
// the reason if the setup failed, else DONE with the failures. The parent reads to the end of the
// pipe, reaps the child and turns the report into a MountRun.
bool WriteText(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// A mount namespace of our own: directly as root, else inside a new user namespace.
std::string EnterPrivateNamespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    // Read before unshare: in a new user namespace without a map, these calls no longer give the
    // outside ids.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("cannot make a mount namespace: ") + std::strerror(errno);
    // Without privileges, gid_map can be written only once setgroups is denied.
    WriteText("/proc/self/setgroups", "deny");
    // For uid 1000 the line is "0 1000 1": one id, root inside and 1000 outside.
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
      return "cannot map the user into the new namespace";
  }
  // A mount under a shared parent would otherwise spread to the namespace this one was copied
  // from.
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  return {};
}

void SendAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

struct MountRunner {
  static std::string Mount(PrivateTmpfs& fs, std::size_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cb-tmpfs-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real path from here on.
    if (mkdtemp(pattern.data()) == nullptr) return "cannot make a folder to mount on";
    fs.path_ = pattern;
    fs.bytes_ = bytes;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", pattern.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      const std::string why = std::strerror(errno);
      rmdir(pattern.c_str());
      return "cannot mount a tmpfs: " + why;
    }
    return {};
  }
};

bool PrivateTmpfs::SetReadOnly(bool readOnly) {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  const std::string options = "size=" + std::to_string(bytes_);
  return mount("tmpfs", path_.c_str(), "tmpfs", flags, options.c_str()) == 0;
}

std::size_t PrivateTmpfs::Fill() {
  std::ofstream out(path_ / "filler", std::ios::binary | std::ios::app);
  const std::vector<char> block(4096, 'f');
  std::size_t written = 0;
  while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    // Pushes the block out of the stream's buffer, so that a full file system shows before the
    // block is counted.
    out.flush();
    if (!out) break;
    written += block.size();
  }
  return written;
}

void PrivateTmpfs::Drain() {
  std::error_code ec;
  std::filesystem::remove(path_ / "filler", ec);
}

MountRun RunOnPrivateTmpfs(std::size_t sizeBytes, const std::function<void(PrivateTmpfs&, ChildChecks&)>& body) {
  int fds[2];
  MountRun run;
  if (pipe2(fds, O_CLOEXEC) != 0) {
    run.failures = "cannot make a pipe";
    return run;
  }
  const pid_t child = fork();
  if (child < 0) {
    run.failures = "cannot fork";
    return run;
  }
  if (child == 0) {
    close(fds[0]);
    PrivateTmpfs fs;
    std::string why = EnterPrivateNamespace();
    if (why.empty()) why = MountRunner::Mount(fs, sizeBytes);
    if (!why.empty()) {
      SendAll(fds[1], "SKIP " + why);
      // _exit skips the exit handlers and stream buffers copied from the test program by fork.
      _exit(0);
    }
    ChildChecks checks;
    body(fs, checks);
    SendAll(fds[1], "DONE " + checks.failures());
    // Detaching works even if the body left files open; the folder beneath can then be removed.
    umount2(fs.path().c_str(), MNT_DETACH);
    rmdir(fs.path().c_str());
    _exit(0);
  }
  // While the parent held this end open, the read loop would never see the end of the pipe.
  close(fds[1]);
  std::string reply;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading, since a child with a report larger than the pipe would block
  // until it was read.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (reply.rfind("SKIP ", 0) == 0) {
    run.skipped = true;
    run.why = reply.substr(5);
  } else if (reply.rfind("DONE ", 0) == 0) {
    run.failures = reply.substr(5);
  } else {
    // This is the raw wait status: exit code 1 shows as 256, a kill by signal 9 as 9.
    run.failures = "the child ended without a report (status " + std::to_string(status) + ")";
  }
  return run;
}

}  // namespace cbtest
