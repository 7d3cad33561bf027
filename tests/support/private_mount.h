// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a child process with a small tmpfs of its own: a full disk or a
// read-only folder on demand, without touching the machine's mounts (the child has its own
// mount namespace, gone when it ends). Needs root or unprivileged user namespaces; where
// neither is allowed the run reports skipped and the test skips.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace cbtest {

class PrivateTmpfs {
 public:
  const std::filesystem::path& path() const { return path_; }
  // Makes the mount read-only (true) or writable again (false); false when it cannot.
  bool SetReadOnly(bool readOnly);
  // Fills the free space with a file "filler" (removed by Drain); the bytes written.
  std::size_t Fill();
  void Drain();

 private:
  friend struct MountRunner;
  std::filesystem::path path_;
  std::size_t bytes_ = 0;
};

// Failures the child found, collected as text (empty: everything held).
class ChildChecks {
 public:
  bool Expect(bool ok, const std::string& what) {
    if (!ok) failures_ += what + "\n";
    return ok;
  }
  const std::string& failures() const { return failures_; }

 private:
  std::string failures_;
};

struct MountRun {
  bool skipped = false;
  std::string why;       // why it was skipped
  std::string failures;  // what the child found wrong, or how it died
};

// Forks, mounts a tmpfs of sizeBytes in the child and runs body there.
MountRun RunOnPrivateTmpfs(std::size_t sizeBytes, const std::function<void(PrivateTmpfs&, ChildChecks&)>& body);

}  // namespace cbtest

// Runs body on a private tmpfs and reports its failures, or skips the test where no mount can
// be made.
#define CB_ON_PRIVATE_TMPFS(sizeBytes, body)                                   \
  do {                                                                         \
    const ::cbtest::MountRun run_ = ::cbtest::RunOnPrivateTmpfs(sizeBytes, body); \
    if (run_.skipped) GTEST_SKIP() << run_.why;                                \
    EXPECT_EQ(run_.failures, "");                                              \
  } while (false)
