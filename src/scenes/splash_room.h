// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "SplashRoom" scene: a small toy room seen in perspective (floor, walls, a few blocks),
// where a tap throws a splash of paint onto whatever it meets. Reached from the studio.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kSplashRoomScene = "SplashRoom";

void BuildSplashRoom(engine::Scene& scene);

}  // namespace scenes
