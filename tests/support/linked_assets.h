// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The app's assets as a catalogue that carries links would have them: a folder of links to
// the real assets whose catalogue gives each promotional tile a web address instead of a part
// of the app to open (https://apps.test/tile-N), and whose settings name a store
// (https://store.test) and a privacy page (https://colouring.test/privacy). For the tests of
// the ways out of the app, which the shipped content no longer has.
#pragma once

#include <string>

namespace cbtest {

// Makes the folder under parent and returns its path.
std::string AssetsWithLinks(const std::string& assets, const std::string& parent);

}  // namespace cbtest
