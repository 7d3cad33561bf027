// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files that are complete or absent, never half-written: the bytes go to a hidden
// temporary name in the target folder (".name.tmp-XXXXXX"), are synced to the disk, and the
// file then takes its final name. WriteNewFile never replaces anything: a name that is taken
// gets a sequence number before its extension ("My img_0302090507.png", then
// "My img_0302090507-2.png"), and its names are one plain path component, so a write never
// leaves its folder. ReplaceFile writes a path the user chose, replacing what was there.
// A temporary file is locked while it is written, so RemoveLeftoverFiles can tell the
// remains of a killed write from a write still going on.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Longest name accepted: room is left for a sequence number and the temporary name.
constexpr std::size_t kMaxFileNameBytes = 200;

// True for one path component that names a file or folder inside its parent: not empty, not
// "." or "..", and without '/' or NUL.
bool IsPlainPathComponent(std::string_view name);

// How a taken name is numbered: "stem-2.ext" or "stem (2).ext".
enum class Numbering { Dash, Parenthesised };

// The n-th form of name (the extension being what follows the last '.'); the name itself
// for n = 1.
std::string NumberedName(std::string_view name, int n, Numbering numbering = Numbering::Dash);

struct NewFile {
  bool written = false;
  std::string path;       // the file written, when written
  std::string error;      // why not, when not
  bool diskFull = false;  // the failure was a full disk
};

struct NewFileOptions {
  Numbering numbering = Numbering::Dash;
  mode_t mode = 0600;  // the permissions of the file written, less those the umask takes away
};

// Writes bytes as a new file named name (or its first free numbered form) in folder, making
// the folder if needed.
NewFile WriteNewFile(const std::filesystem::path& folder, std::string_view name, std::span<const std::uint8_t> bytes,
                     const NewFileOptions& options = {});

// Writes bytes as the file at path, making its folder and replacing a file already there
// (never a folder). Errors name the path and say what the system said.
NewFile ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// True for the name of a temporary file of the writes above.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files that killed writes left in folder (and in its sub-folders down
// to depth levels), leaving those still being written; the number removed, said in one log
// line when there were any.
int RemoveLeftoverFiles(const std::filesystem::path& folder, int depth = 0);

}  // namespace platform
