// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/stored_keys.h"

namespace app {

// Builds the names of the keys kept one for each page or file. Album 2, tile 5 gives "Page/2/5/";
// the closing slash keeps the prefix of tile 1 from also matching tile 12. Celebrated extends this
// same prefix.
std::string StoredKeys::PageWork(int album, int tile) {
  return "Page/" + std::to_string(album) + "/" + std::to_string(tile) + "/";
}

std::string StoredKeys::Celebrated(int album, int tile) { return PageWork(album, tile) + "celebrated"; }

std::string StoredKeys::PatternPage(int tile) { return std::string(kPatternPagePrefix) + std::to_string(tile); }

std::string StoredKeys::MyPageTitle(int tile) { return "MyPages/title/" + std::to_string(tile); }

std::string StoredKeys::MyPageSeen(const std::string& file) { return "MyPages/seen/" + file; }

std::string StoredKeys::MyPagePicture(const std::string& name) { return "MyPages/" + name; }

}  // namespace app
