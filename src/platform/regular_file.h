// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files that come from outside the program (content files, pictures, sounds, fonts):
// only a regular file is read, opened without waiting on a pipe or a device, and only up to a
// size bound. A folder, a FIFO or /dev/zero in a file's place is then an error that says what
// it is, never a hang or memory that grows without end. Links are followed to what they name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Largest content file (JSON) and largest picture or sound the app reads.
constexpr std::size_t kMaxContentFileBytes = std::size_t{4} << 20;
constexpr std::size_t kMaxMediaFileBytes = std::size_t{64} << 20;

// True when path names a regular file of at most maxBytes; otherwise false and why ("it is
// a folder", "it does not exist", "it is 70 MB, more than the 64 MB allowed", ...).
bool CheckRegularFile(const std::string& path, std::size_t maxBytes, std::string& why);

// Reads the whole of such a file into out; false and why when it is none or cannot be read.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& why);

}  // namespace platform
