// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Controls": a screen that shows every UI control the engine has (buttons, toggles, a
// slider, a two-way box slider, a scrolling grid of tiles, a tinted image), laid out by
// anchors so it fits landscape and portrait screens alike.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildControls(engine::Scene& scene);

}  // namespace scenes
