// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue: the albums and tiles of catalogue.json, read into the album's catalogue with the
// content readers (services/content.h), which name the file, the entry and the field of a fault.
#pragma once

#include <string>

namespace app {

class SpriteManager;

// Fills the catalogue's albums from catalogue.json. A faulty tile keeps its place without a
// picture (so the other tiles keep their numbers) and the album leaves it out; a faulty
// album shows no pages; each fault is one error line naming the file, the entry and the
// field, and each unknown field a warning. False with error, the catalogue left as it was,
// when the file cannot be read or holds no list of albums.
bool LoadCatalogue(SpriteManager& catalogue, std::string& error);

}  // namespace app
