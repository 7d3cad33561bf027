// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture puzzle screen, "Puzzle".
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kPuzzleScene = "Puzzle";

void BuildPuzzle(engine::Scene& scene);

}  // namespace scenes
