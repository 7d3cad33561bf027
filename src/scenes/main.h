// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen and album menu, "Main".
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void BuildMain(engine::Scene& scene);

}  // namespace scenes
