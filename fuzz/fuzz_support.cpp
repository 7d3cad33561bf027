// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/log.h"

namespace cbfuzz {
namespace {

struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::error_code ec;
    // fuzz/run.sh names a folder it removes afterwards: a fuzzer that stops at a fault ends
    // without running this destructor.
    const char* given = std::getenv("CB_FUZZ_SCRATCH");
    // An empty CB_FUZZ_SCRATCH counts as unset. The error_code form of is_directory makes a failed
    // look at /dev/shm read as false, not throw.
    const std::filesystem::path base =
        given != nullptr && *given != '\0'           ? std::filesystem::path(given)
        : std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    // mkdtemp makes only the last folder and writes the name it chose over the six X in place, so
    // the pattern must be a writable string and base must already exist; a missing base ends in
    // Fail.
    std::string pattern = (base / "cb-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder in " + base.string());
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the process.
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

void Quiet() {
  static const bool done = [] {
    platform::log::SetConsoleEnabled(false);
    return true;
  }();
  (void)done;
}

const std::filesystem::path& Scratch() {
  static ScratchFolder folder;
  return folder.path;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also catches a file that could not be opened, for instance because its folder is missing.
  if (!out) Fail("cannot write " + path.string());
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace cbfuzz
