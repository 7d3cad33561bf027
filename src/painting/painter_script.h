// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PainterScript: throws paint splashes onto 3D surfaces. A press of the primary pointer casts
// a ray from the main camera into the physics scene; from a point a little above the surface
// it meets, a random number of scatter rays of SplashRange fly out in random directions, and
// wherever one meets a surface a copy of the decal template lands on it, facing away from the
// surface, with a random size and spin, for 25 seconds. The scene's one painter is Instance;
// the last one made wins. A press on a UI control is the control's, not a splash.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/ray.h"

namespace app {

class PainterScript : public engine::Component {
 public:
  static inline engine::Ref<PainterScript> Instance;
  // How long a decal stays, in seconds.
  static constexpr float kDecalLifetime = 25.0f;

  engine::Template PaintTemplate;
  int MinSplashs = 5;   // inclusive
  int MaxSplashs = 15;  // exclusive
  float SplashRange = 2;
  float MinScale = 0.25f;
  float MaxScale = 2.5f;
  // The last splash, for the debug drawing: set by the first splash.
  bool mDrawDebug = false;
  glm::vec3 mHitPoint{0.0f};
  std::vector<engine::Ray> mRaysDebug;  // origin and the ray's whole length as its direction

  void Awake() override;
  void Update() override;
  // One splash centred at location.
  void Paint(glm::vec3 location);

  // The rotation that turns direction from onto direction to (both unit vectors).
  static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
};

}  // namespace app
