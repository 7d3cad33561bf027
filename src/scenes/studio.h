// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Studio" scene: free painting on a line-art page with a soft brush and a bucket, the
// colour chosen on a colour wheel. The splash room ("SplashRoom") opens from it.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kStudioScene = "Studio";
// The layer of the colour wheel's world objects, which only the wheel's camera draws.
inline constexpr int kWheelLayer = 8;

void BuildStudio(engine::Scene& scene);

}  // namespace scenes
