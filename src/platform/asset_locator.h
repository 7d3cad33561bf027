// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Asset lookup: finds the folder of the app's pictures, sounds, fonts and content files, so
// the binary runs from any working directory. In order: the folder given with --assets,
// then $CB_ASSETS, then the folder beside the binary's real path where an install puts it
// (<bin>/../share/colouring-book/assets). The build tree mirrors that layout with a link to
// the source tree's assets, so a freshly built binary finds them the same way. A folder
// that is asked for and is not an assets folder is an error: nothing is tried in its place.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Where the assets sit relative to the folder of the installed binary.
extern const char* const kAssetsFromBinary;

struct AssetSearch {
  std::string asked;        // --assets; empty when not given
  std::string environment;  // $CB_ASSETS; empty when unset
  std::string executable;   // the running binary (links are followed); empty when unknown
  std::string fromBinary = kAssetsFromBinary;
};

struct AssetLocation {
  std::string folder;  // absolute and normalised; empty when none was found
  std::string source;  // "--assets", "CB_ASSETS" or "install"
  std::string error;   // why none was found, naming every place looked at
  bool found() const { return !folder.empty(); }
};

// The search the app makes: the given --assets, $CB_ASSETS and /proc/self/exe.
AssetSearch DefaultAssetSearch(std::string asked);

AssetLocation LocateAssets(const AssetSearch& search);

// True for a folder that holds the app's catalogue (catalogue.json).
bool IsAssetsFolder(const std::string& folder);

}  // namespace platform
