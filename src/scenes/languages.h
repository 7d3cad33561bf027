// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Languages on the home screen: the settings panel's language key opens a card with the
// languages the app speaks, each in its own name. Choosing one (a grown-up's choice, behind
// the parent gate) stores it and builds the screens again in it; the spoken colour names
// follow. At launch the stored choice wins over the environment's locale.
#pragma once

#include "engine/ui/screen_layout.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace scenes {

// The preference key of the chosen language ("en", "fr", "de", "es"; absent: the locale's).
inline constexpr const char* kLanguageKey = "Language";

// The language the app starts in: the one asked for on the command line, else the one chosen
// in the settings (stored), else the environment's; then uses it.
std::string StartingLanguage(const std::string& asked, const std::string& stored);
void UseStartingLanguage(const std::string& asked, const std::string& stored);

// Uses the language from now on: stores the choice, loads the spoken colour names in it and
// builds the texts of every screen again (the current scene is built anew at the end of the
// frame). Refused in kiosk mode.
void ChangeLanguage(const std::string& code);

// The language card over root, hidden until shown, laid out by the screen's layout.
engine::GameObject* MakeLanguagePanel(engine::RectTransform* root, engine::layout::ScreenLayout* screen);

}  // namespace scenes
