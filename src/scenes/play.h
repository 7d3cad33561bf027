// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring screen, "Play".
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildPlay(engine::Scene& scene);

}  // namespace scenes
