// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UIParticles: a prepared particle effect that plays on a UI element: it moves under the
// element (first among its children, centred on it) and starts its particle systems.
#pragma once

#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace app {

class UIParticles : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;  // played in this order

  void PlayParticles(engine::Transform& parent);
};

}  // namespace app
