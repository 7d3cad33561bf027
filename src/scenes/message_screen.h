// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A screen with one message and a key that closes the app, for what must be said in a window
// when the app cannot go on (the album already open in another window). It reads and writes
// nothing in the data folder.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kMessageScene = "Message";

// What a second copy on a data folder in use says (untranslated).
const char* AlbumInUseText();
// The message the next build of the screen shows (already in the language in use).
void SetMessageText(std::string text);
void BuildMessage(engine::Scene& scene);

}  // namespace scenes
