// Whole files that are complete or absent, never half-written: the bytes go to a hidden
// temporary name in the target folder, are synced to the disk, and the file then takes its
// final name without replacing anything there. A name that is taken gets a sequence number
// before its extension ("My img_0302090507.png", then "My img_0302090507-2.png"). Names are
// one plain path component, so a write never leaves its folder.
#pragma once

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

// "stem-n.ext" (the extension being what follows the last '.'); the name itself for n = 1.
std::string NumberedName(std::string_view name, int n);

struct NewFile {
  bool written = false;
  std::string path;       // the file written, when written
  std::string error;      // why not, when not
  bool diskFull = false;  // the failure was a full disk
};

// Writes bytes as a new file named name (or its first free numbered form) in folder, making
// the folder if needed.
NewFile WriteNewFile(const std::filesystem::path& folder, std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace platform
