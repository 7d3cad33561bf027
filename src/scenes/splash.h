// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The first scene, the splash: the app's title over its paper while the catalogue loads,
// then the home screen.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildSplash(engine::Scene& scene);

}  // namespace scenes
