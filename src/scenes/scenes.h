// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The app's scenes, registered by name with the running engine. kFirstScene is where the
// app starts unless the command line asks for another.
#pragma once

namespace scenes {

inline constexpr const char* kFirstScene = "Splash";

// Registers every scene builder with the current engine (and the script commands the scenes
// provide).
void RegisterScenes();

// Lets go of the services a run set up (store, audio, text, gallery, sharing, printing, the
// desktop's services) and of the album, once its engine is gone, so that the next run in the
// same process (a test, a benchmark) starts from nothing.
void ReleaseServices();

}  // namespace scenes
