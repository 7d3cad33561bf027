// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace cbtest {

// Creates a uniquely named folder through mkdtemp, which fills in the pattern's X's in place, and
// deletes the whole tree on destruction, ignoring errors so the destructor cannot throw them.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cb-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temp folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace cbtest
