// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {
Scene::~Scene() = default;
}  // namespace engine
