// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/asset_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef CB_ASSETS_FROM_BINARY
#define CB_ASSETS_FROM_BINARY "../share/colouring-book/assets"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Absolute(const std::string& folder) {
  std::error_code ec;
  fs::path path = fs::absolute(folder, ec);
  path = (ec ? fs::path(folder) : path).lexically_normal();
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();  // "assets/" names "assets"
  return path.string();
}

// An explicitly chosen folder: used as it is when it is an assets folder, else an error that
// says what is wrong with it.
AssetLocation Chosen(const std::string& folder, const char* source) {
  AssetLocation location;
  std::error_code ec;
  const std::string where = Absolute(folder);
  if (!fs::is_directory(where, ec))
    location.error = "no assets folder at '" + folder + "' (from " + source + ")";
  else if (!IsAssetsFolder(where))
    location.error = "'" + folder + "' (from " + source + ") is not an assets folder: it has no catalogue.json";
  else {
    location.folder = where;
    location.source = source;
  }
  return location;
}

}  // namespace

const char* const kAssetsFromBinary = CB_ASSETS_FROM_BINARY;

bool IsAssetsFolder(const std::string& folder) {
  std::error_code ec;
  // Any catalogue.json marks the folder, even one that cannot be read: the app then starts
  // and says what is wrong with it.
  return fs::exists(fs::path(folder) / "catalogue.json", ec);
}

AssetSearch DefaultAssetSearch(std::string asked) {
  AssetSearch search;
  search.asked = std::move(asked);
  if (const char* env = std::getenv("CB_ASSETS"); env != nullptr) search.environment = env;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) search.executable = self.string();
  return search;
}

AssetLocation LocateAssets(const AssetSearch& search) {
  // What the user names wins over where the binary happens to be.
  if (!search.asked.empty()) return Chosen(search.asked, "--assets");
  if (!search.environment.empty()) return Chosen(search.environment, "CB_ASSETS");

  AssetLocation location;
  std::string looked;
  if (!search.executable.empty()) {
    std::error_code ec;
    fs::path binary = fs::canonical(search.executable, ec);
    if (ec) binary = fs::path(search.executable);
    const std::string candidate = (binary.parent_path() / search.fromBinary).lexically_normal().string();
    // The link the build tree holds is followed, so the folder named is the real one.
    const fs::path real = fs::canonical(candidate, ec);
    const std::string folder = ec ? candidate : real.string();
    if (IsAssetsFolder(folder)) {
      location.folder = folder;
      location.source = "install";
      return location;
    }
    looked = " (looked beside the binary at '" + candidate + "')";
  } else {
    looked = " (the binary's own location is unknown)";
  }
  location.error = "no assets folder found" + looked + ": pass --assets DIR or set CB_ASSETS";
  return location;
}

}  // namespace platform
